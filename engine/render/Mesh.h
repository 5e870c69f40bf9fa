// Mesh: vertices and triangles on the CPU, shared by renderers; the primitive shapes are built once.
// Triangles wind so that the outward normal is cross(b - a, c - a).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};  // multiplied with the material's colour (particles, trails)
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    bool dynamic = false;  // rebuilt every frame (particles, trails)

    // Local bounds, for culling and blob shadows.
    glm::vec3 boundsMin{0.f}, boundsMax{0.f};
    void RecalculateBounds();

    // Shared primitives, sized as the game's models expect: box 1 on each side, sphere of
    // diameter 1, capsule and cylinder 2 high and 1 across, plane 10 x 10 facing up, quad 1 x 1
    // facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> MakeBox(const glm::vec3& size = glm::vec3(1.f));
    static std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.f, int slices = 24);
    static std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.f, int slices = 24);
    static std::shared_ptr<Mesh> MakePlane(float size = 10.f);
    static std::shared_ptr<Mesh> MakeQuad(float size = 1.f);

    Mesh();
    // Unique for the process, so a GPU cache never mistakes a new mesh for a freed one.
    uint64_t Id() const { return id_; }
    // Call after changing vertices or indices: the GPU copy is made again.
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
