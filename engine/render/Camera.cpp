/*
 * Works out a camera's pixel viewport and its view and projection matrices, and converts points
 * between world, viewport and screen. World points pass through view, projection and the divide by
 * w; the way back rebuilds the point from the field of view instead of inverting matrices. Both
 * matrices are cached, and const methods refresh them when their inputs change.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTarget.h"

namespace engine {

void Camera::Awake() { RenderService::Get(); }

glm::ivec4 Camera::PixelRect() const {
    float w = static_cast<float>(RenderTarget::Width()), h = static_cast<float>(RenderTarget::Height());
    glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
    int x = static_cast<int>(r.x * w + 0.5f), y = static_cast<int>(r.y * h + 0.5f);
    // The size is cut at the target's edge: x 0.5 with width 1 on 800 pixels gives x 400, width
    // 400. The minimum of 1 keeps Aspect from dividing by zero.
    int pw = std::max(1, static_cast<int>(std::min(r.z, 1.f - r.x) * w + 0.5f));
    int ph = std::max(1, static_cast<int>(std::min(r.w, 1.f - r.y) * h + 0.5f));
    return {x, y, pw, ph};
}

float Camera::Aspect() const {
    glm::ivec4 r = PixelRect();
    return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::mat4 Camera::ViewMatrix() const {
    Transform* t = GetTransform();
    uint64_t version = t->Version();
    if (version == viewFor_) return view_;
    // Scale is ignored: a camera's view depends on its position and rotation only.
    glm::mat4 pose = glm::translate(glm::mat4(1.f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The object looks along +Z but OpenGL's eye looks down -Z, so z is mirrored after the
    // inverse: a point 5 ahead gets eye z -5.
    view_ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
    viewFor_ = version;
    return view_;
}

// The returned reference is to the cache, which a later call with another size overwrites. Only
// the viewport's size is in the key, as its position does not affect the projection.
const glm::mat4& Camera::Projection(const glm::ivec4& r) const {
    ProjectionKey key{fieldOfView, nearClipPlane, farClipPlane, r.z, r.w};
    if (!projected_ || !(key == projectionFor_)) {
        float fov = glm::clamp(fieldOfView, 0.01f, 179.f);
        float aspect = static_cast<float>(r.z) / static_cast<float>(r.w);
        projection_ = glm::perspective(glm::radians(fov), aspect, nearClipPlane, farClipPlane);
        projectionFor_ = key;
        projected_ = true;
    }
    return projection_;
}

glm::mat4 Camera::ProjectionMatrix() const { return Projection(PixelRect()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return ToViewport(world, PixelRect());
}

glm::vec3 Camera::ToViewport(const glm::vec3& world, const glm::ivec4& pixelRect) const {
    // Read in place: the view is asked for per projected point.
    if (GetTransform()->Version() != viewFor_) ViewMatrix();
    glm::vec4 eye = view_ * glm::vec4(world, 1.f);
    glm::vec4 clip = Projection(pixelRect) * eye;
    // Positive in front of the camera, negative behind; callers need this sign to reject mirrored
    // points.
    float depthAhead = -eye.z;
    // Behind the camera w is negative; dividing still gives the mirrored point, as callers expect.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAhead};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::ivec4 r = PixelRect();
    glm::vec3 v = ToViewport(world, r);
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::ivec4 r = PixelRect();
    glm::vec2 ndc((screen.x - r.x) / r.z * 2.f - 1.f, (screen.y - r.y) / r.w * 2.f - 1.f);
    // Uses the same clamp as Projection so both directions agree. At 90 degrees tanHalf is 1, so
    // the top edge at distance 10 lies 10 units up.
    float tanHalf = std::tan(glm::radians(glm::clamp(fieldOfView, 0.01f, 179.f)) * 0.5f);
    // Camera-local point in the left-handed frame: +Z ahead.
    glm::vec3 local(ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two points one unit of depth apart on the same line of sight; their difference cannot be
    // zero, so it can be normalised.
    glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->Enabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Picks by search order, not by depth.
Camera* Camera::Main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->Enabled() && c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine
