/*
 * Checks the shape data of the built-in primitives: which way their triangles and normals face and
 * how large their bounds are. Both tests read the mesh's arrays directly, so they need no world
 * and no graphics context.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

// Every triangle of a convex primitive faces away from its centre, and its vertex normals agree.
TEST(MeshTest, PrimitivesWindOutward) {
    // Plane and quad are left out because they are flat: a centroid lying in a plane through the
    // origin gives a dot product of 0, which would count as bad.
    for (PrimitiveType t :
         {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        auto m = Mesh::Primitive(t);
        SCOPED_TRACE(m->name);
        ASSERT_EQ(m->indices.size() % 3, 0u);
        int bad = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const Vertex& a = m->vertices[m->indices[i]];
            const Vertex& b = m->vertices[m->indices[i + 1]];
            const Vertex& c = m->vertices[m->indices[i + 2]];
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle collapsed at a pole has no direction, and its zero product would count as
            // bad.
            if (glm::length(n) < 1e-9f) continue;  // poles
            glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
            // The centroid serves as the outward direction, which holds only for convex shapes
            // around the origin. Reversed winding flips n and fails both products.
            if (glm::dot(n, centroid) <= 0 || glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(MeshTest, PrimitiveSizes) {
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    } cases[] = {{PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                 {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                 {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        auto m = Mesh::Primitive(c.type);
        SCOPED_TRACE(m->name);
        glm::vec3 size = m->boundsMax - m->boundsMin;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    }
    // The plane faces up and the quad faces a camera looking along +Z.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->vertices[0].normal, glm::vec3(0, 0, -1));
}
