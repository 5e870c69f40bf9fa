// GlRenderer: the OpenGL 3.3 core backend. Each frame is drawn into an off-screen colour target
// (cameras in depth order, each camera's image effects, then the UI), which is then copied to
// the output framebuffer; screenshots read the off-screen target, so they work with any window
// system or none. Needs a current context when made and whenever it draws.
#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlProgram;

class GlRenderer : public RenderBackend {
public:
    // `outputFramebuffer` receives each finished frame (0: the window); -1: none (tests).
    explicit GlRenderer(int outputFramebuffer = 0);
    ~GlRenderer() override;
    // True when the current context is OpenGL 3.3 or later.
    static bool ContextUsable();
    // The largest render target side the current context can make.
    static int MaxRenderSize();

    void DrawFrame(const FrameData& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    const char* Name() const override { return "opengl"; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::mat3 normal;
    };
    struct StaticTexture {
        GLuint texture = 0;
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        uint64_t version = 0;
    };
    struct DynamicTexture {
        std::weak_ptr<const Sprite> owner;
        GLuint texture = 0;
    };

    void EnsureTargets(int width, int height);
    void DrawPass(const FrameData& frame, const CameraPass& pass);
    void DrawItems(const std::vector<engine::DrawItem>& items);
    GLuint TextureOf(const engine::DrawItem& item);
    void ApplyEffects(const CameraPass& pass);
    void DrawUi(const FrameData& frame);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Sprite* sprite, const std::shared_ptr<const Sprite>& owned = nullptr);
    GlProgram& Program(const std::string& shader);
    void CollectGarbage();

    int output_;
    int width_ = 0, height_ = 0;
    Target targets_[2];
    int current_ = 0;  // the target holding the picture so far
    GLuint depth_ = 0;
    GLuint emptyVao_ = 0, uiVao_ = 0, uiVbo_ = 0, instanceVbo_ = 0;
    std::vector<Instance> instances_;
    std::vector<engine::DrawItem> sorted_;
    GLuint white_ = 0, blob_ = 0;
    int64_t frame_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<const Sprite*, DynamicTexture> dynamic_;
    std::unordered_map<const Sprite*, StaticTexture> static_;
    std::unordered_map<std::string, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace engine
