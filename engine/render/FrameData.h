// FrameData: what one frame draws, gathered from the scene by the render service and handed to
// a backend. Backends only read it; the null backend just counts it.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

class Mesh;
class Material;
class ImageEffect;
struct Sprite;

enum class BuiltinTexture { None, Blob };

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};             // multiplied with the material's colour
    const Sprite* texture = nullptr;  // overrides the material's texture
    BuiltinTexture builtin = BuiltinTexture::None;
    float distance = 0.f;  // from the camera, for sorting
    int order = 0;         // transparent items: sorting order first
    bool lit = true;
    bool depthWrite = true;
    bool cull = true;
};

struct LightData {
    LightType type = LightType::Directional;
    glm::vec3 color{1.f};  // times intensity
    glm::vec3 position{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // the way the light travels
    float range = 10.f;
};

struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec3 position{0.f};
    glm::ivec4 viewport{0};
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 background{0.f};
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;  // sorted: order, then far to near
    std::vector<const ImageEffect*> effects;
};

// A screen-space rectangle of the UI: pixels from the bottom-left of the render target.
struct UiQuad {
    glm::vec2 corners[4];              // bottom-left, bottom-right, top-right, top-left
    glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1 (v0 at the bottom)
    glm::vec4 color{1.f};
    const Sprite* texture = nullptr;
    std::shared_ptr<const Sprite> ownedTexture;   // text images made for this frame
    const Material* material = nullptr;           // widget material such as the spotlight
    glm::vec4 canvasToPixel{1.f, 1.f, 0.f, 0.f};  // pixel = canvas point * xy + zw, for materials
    glm::ivec4 clip{0};                           // scissor x, y, w, h; w == 0: none
    // Radial fill: the part of the rectangle shown, 0..1 (1 = all), swept from `radialStart`
    // (turns clockwise from twelve o'clock) in the given direction.
    float radialFill = 1.f;
    float radialStart = 0.f;
    bool radialClockwise = true;
};

struct FrameData {
    int width = 0, height = 0;
    int outputWidth = 0, outputHeight = 0;  // the picture is scaled to this when it differs
    std::vector<CameraPass> cameras;
    std::vector<LightData> lights;
    glm::vec3 ambient{0.f};
    bool fog = false;
    glm::vec3 fogColor{0.f};
    float fogStart = 0.f, fogEnd = 1.f;
    std::vector<UiQuad> ui;  // drawn over every camera, in order
};

struct RenderStats {
    int64_t frames = 0;
    int cameras = 0, opaque = 0, transparent = 0, effects = 0, lights = 0, uiQuads = 0;
};

inline RenderStats CountFrame(const FrameData& f, int64_t frames) {
    RenderStats s;
    s.frames = frames;
    s.cameras = static_cast<int>(f.cameras.size());
    for (const CameraPass& p : f.cameras) {
        s.opaque += static_cast<int>(p.opaque.size());
        s.transparent += static_cast<int>(p.transparent.size());
        s.effects += static_cast<int>(p.effects.size());
    }
    s.lights = static_cast<int>(f.lights.size());
    s.uiQuads = static_cast<int>(f.ui.size());
    return s;
}

}  // namespace engine
