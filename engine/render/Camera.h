// Camera: draws the world from its object's pose (looking along +Z, +Y up) into the render
// target. Several cameras draw in ascending depth; each can clear colour and depth, depth only,
// or nothing. Screen points are pixels from the bottom-left corner of the render target.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"
#include "engine/render/ScreenProjection.h"

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component, public ScreenProjection {
public:
    float depth = 0.f;
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    uint32_t cullingMask = 0xffffffffu;  // layers drawn
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // viewport: x, y, width, height as fractions

    // Viewport in pixels: x, y, width, height.
    glm::ivec4 PixelRect() const;
    float Aspect() const;
    // OpenGL conventions: the view matrix turns the left-handed world into a right-handed eye
    // space looking down -Z.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // x, y in screen pixels; z the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Viewport fractions (0..1 inside the camera's rect) and the same z.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The point at screen (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // What UI canvases seen through this camera use.
    glm::mat4 ScreenViewProjection() const override { return ProjectionMatrix() * ViewMatrix(); }
    glm::ivec4 ScreenViewport() const override { return PixelRect(); }

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

protected:
    void Awake() override;  // makes sure the render service runs

private:
    // The view is asked for per projected point (health bars, world-space UI); it is rebuilt
    // only when the camera's transform or an ancestor moved.
    mutable uint64_t viewFor_ = 0;
    mutable glm::mat4 view_{1.f};
    // The projection for a viewport of this size, rebuilt only when it or a field it reads changed.
    struct ProjectionKey {
        float fieldOfView = 0.f, nearClipPlane = 0.f, farClipPlane = 0.f;
        int width = 0, height = 0;
        bool operator==(const ProjectionKey&) const = default;
    };
    const glm::mat4& Projection(const glm::ivec4& pixelRect) const;
    glm::vec3 ToViewport(const glm::vec3& world, const glm::ivec4& pixelRect) const;
    mutable ProjectionKey projectionFor_;
    mutable bool projected_ = false;
    mutable glm::mat4 projection_{1.f};
};

}  // namespace engine
