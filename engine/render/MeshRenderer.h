// MeshRenderer: draws a mesh with a material at its object's transform.
#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
