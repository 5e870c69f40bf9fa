/*
 * Builds the primitive shapes as indexed triangle lists and works out their bounds. Flat faces go
 * through AddQuad, round sides through Revolve and disc ends through Cap; each appends to the mesh
 * and offsets its indices by the vertices already there, so one shape can combine several. The
 * Make functions return a new mesh on each call and finish with RecalculateBounds, which has to
 * follow the last vertex. Primitive instead hands out one shared mesh for each type.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {
// u and v are half extents, so the quad measures 2|u| by 2|v|. Its four vertices are its own,
// which keeps the normal flat and the edges hard where quads meet.
void AddQuad(Mesh& m, const glm::vec3& c, const glm::vec3& u, const glm::vec3& v, const glm::vec3& n) {
    // Corners c +- u +- v; wound so that cross(b - a, c - a) points along n.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({c - u - v, n, {0, 0}});
    m.vertices.push_back({c + u - v, n, {1, 0}});
    m.vertices.push_back({c + u + v, n, {1, 1}});
    m.vertices.push_back({c - u + v, n, {0, 1}});
    // Callers may pass u and v in either order: if their cross product points against n, the
    // second index order reverses both triangles. The +X box face has u along Z and v along Y,
    // whose cross product is -X, so it is flipped.
    bool flip = glm::dot(glm::cross(u, v), n) < 0;
    std::array<uint32_t, 6> a = {0, 1, 2, 0, 2, 3};
    std::array<uint32_t, 6> b = {0, 2, 1, 0, 3, 2};
    for (uint32_t i : flip ? b : a) m.indices.push_back(base + i);
}

// A surface of revolution around Y from a profile of (radius, y) points with their normals.
void Revolve(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
             int slices) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    // At least two rows are needed, as the v coordinate divides by rows - 1.
    int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s <= slices; ++s) {
            // The slice loop runs to s == slices, so the first column is repeated at the full
            // turn. Both share a position, but u is 0 on one and 1 on the other, which lets a
            // texture wrap without running backwards across the last slice.
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
            float ca = std::cos(a), sa = std::sin(a);
            glm::vec3 p(profile[r].x * sa, profile[r].y, profile[r].x * ca);
            glm::vec3 n(normals[r].x * sa, normals[r].y, normals[r].x * ca);
            // A zero normal is kept as it is, since normalizing it would divide by zero. v follows
            // the row number, not the height, so unevenly spaced rows stretch the texture.
            m.vertices.push_back({p,
                                  glm::length(n) > 0 ? glm::normalize(n) : n,
                                  {static_cast<float>(s) / slices, static_cast<float>(r) / (rows - 1)}});
        }
    // Profile goes from the bottom up; the resulting quads face outward.
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < slices; ++s) {
            // A row holds slices + 1 vertices, so adding that many reaches the same angle one row
            // up. With 24 slices, base 0, r = 1 and s = 2, the corners are 27 and 28 below, 52 and
            // 53 above.
            uint32_t i0 = base + r * (slices + 1) + s, i1 = i0 + 1;
            uint32_t j0 = i0 + (slices + 1), j1 = j0 + 1;
            m.indices.insert(m.indices.end(), {i0, i1, j0, i1, j1, j0});
        }
}

// Builds a disc as a fan around a centre vertex. The rim repeats positions of the side wall but
// carries the cap's own normal, so the edge between them stays sharp.
void Cap(Mesh& m, float radius, float y, bool up, int slices) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    glm::vec3 n(0, up ? 1.f : -1.f, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(slices);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < slices; ++s) {
        // The rim starts one past the centre, and its last vertex repeats the first angle, so b
        // needs no wrap-around. Seen from above and below the same order winds oppositely, hence
        // the swap for a downward cap.
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

std::shared_ptr<Mesh> Named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}
}  // namespace

Mesh::Mesh() {
    // Atomic, so meshes made on different threads still get different ids. Counting starts at 1.
    static std::atomic<uint64_t> next{1};
    id_ = next++;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.f);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    boundsMin = boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

std::shared_ptr<Mesh> Mesh::MakeBox(const glm::vec3& size) {
    auto m = Named("Box");
    glm::vec3 h = size * 0.5f;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face passes its centre offset, two half extents and its outward normal. For size (2, 4,
    // 6) this face is centred at x = 1 and reaches 3 along Z and 2 along Y either way.
    AddQuad(*m, x * h.x, z * h.z, y * h.y, x);
    AddQuad(*m, -x * h.x, z * h.z, y * h.y, -x);
    AddQuad(*m, y * h.y, x * h.x, z * h.z, y);
    AddQuad(*m, -y * h.y, x * h.x, z * h.z, -y);
    AddQuad(*m, z * h.z, x * h.x, y * h.y, z);
    AddQuad(*m, -z * h.z, x * h.x, y * h.y, -z);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int slices, int stacks) {
    auto m = Named("Sphere");
    std::vector<glm::vec2> profile, normals;
    for (int i = 0; i <= stacks; ++i) {
        // The angle runs from the bottom pole at -90 degrees to the top at +90, the upward order
        // Revolve needs for outward faces. With 16 stacks, i = 8 is the equator.
        float t = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / stacks;
        glm::vec2 n(std::cos(t), std::sin(t));
        profile.push_back(n * radius);
        normals.push_back(n);
    }
    Revolve(*m, profile, normals, slices);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeCapsule(float radius, float height, int slices) {
    auto m = Named("Capsule");
    std::vector<glm::vec2> profile, normals;
    // Distance from the middle to each hemisphere's centre. Radius 0.5 and height 2 give 0.5, so
    // the ends lie at y = -1 and 1. A height below twice the radius clamps to 0 and leaves a
    // sphere.
    float half = std::max(0.f, height * 0.5f - radius);
    const int cap = 8;
    for (int i = 0; i <= cap; ++i) {  // lower hemisphere, then upper
        float t = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(i) / cap;
        glm::vec2 n(std::cos(t), std::sin(t));
        profile.push_back({n.x * radius, n.y * radius - half});
        normals.push_back(n);
    }
    // The equator is added a second time on purpose: the two equator rows share radius and normal
    // but lie 2 * half apart, and the band Revolve puts between them is the capsule's straight
    // side.
    for (int i = 0; i <= cap; ++i) {
        float t = glm::half_pi<float>() * static_cast<float>(i) / cap;
        glm::vec2 n(std::cos(t), std::sin(t));
        profile.push_back({n.x * radius, n.y * radius + half});
        normals.push_back(n);
    }
    Revolve(*m, profile, normals, slices);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(float radius, float height, int slices) {
    auto m = Named("Cylinder");
    float h = height * 0.5f;
    // Two rows with the same horizontal normal are enough for a straight wall; the ends stay open
    // until the caps are added.
    Revolve(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, slices);
    Cap(*m, radius, h, true, slices);
    Cap(*m, radius, -h, false, slices);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakePlane(float size) {
    // A 10 x 10 grid, so that light worked out per vertex still shows a point light's pool.
    auto m = Named("Plane");
    const int n = 10;
    float cell = size / n;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Centre of the cell, with the plane centred on the origin: for size 10, x = 0 gives
            // -4.5 and x = 9 gives 4.5.
            glm::vec3 c(-size * 0.5f + (x + 0.5f) * cell, 0, -size * 0.5f + (z + 0.5f) * cell);
            auto first = m->vertices.size();
            AddQuad(*m, c, glm::vec3(cell * 0.5f, 0, 0), glm::vec3(0, 0, cell * 0.5f), glm::vec3(0, 1, 0));
            // AddQuad gave this cell its own 0 to 1 square; this replaces it with one mapping
            // across the whole plane. For size 10, position -5 maps to 0 and 5 to 1.
            for (auto i = first; i < m->vertices.size(); ++i)
                m->vertices[i].uv =
                    glm::vec2(m->vertices[i].position.x, m->vertices[i].position.z) / size + 0.5f;
        }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeQuad(float size) {
    auto m = Named("Quad");
    AddQuad(*m, glm::vec3(0), glm::vec3(size * 0.5f, 0, 0), glm::vec3(0, size * 0.5f, 0),
            glm::vec3(0, 0, -1));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built on first use and kept for the process: primitives never change.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    // The enum value is the index, so the array size has to grow with PrimitiveType. Callers share
    // the stored mesh, and a change made through one pointer shows in all of them.
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box:
                slot = MakeBox();
                break;
            case PrimitiveType::Sphere:
                slot = MakeSphere();
                break;
            case PrimitiveType::Capsule:
                slot = MakeCapsule();
                break;
            case PrimitiveType::Cylinder:
                slot = MakeCylinder();
                break;
            case PrimitiveType::Plane:
                slot = MakePlane();
                break;
            case PrimitiveType::Quad:
                slot = MakeQuad();
                break;
        }
    }
    return slot;
}

}  // namespace engine
