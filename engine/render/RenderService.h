// RenderService: after every frame, gathers cameras, lights, renderers and the UI overlay into a
// FrameData and hands it to the backend. The null backend is the default; the window loop and
// GL tests install the OpenGL one.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/FrameData.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer;

class RenderService : public Service {
public:
    RenderService();
    ~RenderService() override;
    static RenderService& Get() { return World::Get().GetService<RenderService>(); }

    void Render() override;
    void SceneUnloaded(Scene& scene) override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }

    // Adds the screen-space UI of this frame, after the cameras (the UI drawer registers one).
    using OverlaySource = std::function<void(std::vector<UiQuad>&)>;
    void AddOverlaySource(OverlaySource source) { overlays_.push_back(std::move(source)); }

    // Gathers the frame without drawing it.
    FrameData BuildFrame() const;
    // The counts of the last frame; for a backend that wants no frames, of the frame it would
    // have been given, gathered now.
    const RenderStats& LastStats() const;

private:
    Mesh& DynamicMesh() const;
    DrawItem DebugLineItem(const glm::vec3& eye, const glm::vec3& forward) const;
    DrawItem DynamicItem(Mesh& m, const Renderer* r, const glm::vec3& eye, const glm::vec3& forward,
                         BuiltinTexture fallback) const;

    std::unique_ptr<RenderBackend> backend_;
    mutable std::vector<std::shared_ptr<Mesh>> dynamic_;
    mutable size_t dynamicUsed_ = 0;
    mutable std::shared_ptr<Material> debugLineMaterial_;  // made on the first debug line
    std::vector<OverlaySource> overlays_;
    mutable RenderStats stats_;
    int64_t frames_ = 0;
    mutable bool statsStale_ = false;
};

}  // namespace engine
