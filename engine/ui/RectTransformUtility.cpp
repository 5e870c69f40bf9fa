#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

glm::ivec4 RectTransformUtility::Viewport(const ScreenProjection* camera) {
    if (camera) {
        glm::ivec4 vp = camera->ScreenViewport();
        if (vp.z > 0 && vp.w > 0) return vp;
    }
    return {0, 0, Screen::Width(), Screen::Height()};
}

UIRay RectTransformUtility::ScreenPointToRay(const ScreenProjection* camera, const glm::vec2& screen) {
    if (!camera) return {{screen.x, screen.y, -1e5f}, {0.f, 0.f, 1.f}};
    glm::ivec4 vp = Viewport(camera);
    glm::vec2 ndc = (screen - glm::vec2(vp.x, vp.y)) / glm::vec2(vp.z, vp.w) * 2.f - 1.f;
    glm::mat4 inv = glm::inverse(camera->ScreenViewProjection());
    glm::vec4 n = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.f, 1.f);
    glm::vec3 near = glm::vec3(n) / n.w, far = glm::vec3(f) / f.w;
    return {near, glm::normalize(far - near)};
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const ScreenProjection* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    glm::ivec4 vp = Viewport(camera);
    glm::vec4 clip = camera->ScreenViewProjection() * glm::vec4(world, 1.f);
    if (std::fabs(clip.w) < 1e-12f) return glm::vec2(-1e9f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2(vp.x, vp.y) + (ndc + 1.f) * 0.5f * glm::vec2(vp.z, vp.w);
}

std::optional<glm::vec3> RectTransformUtility::RayPlane(const UIRay& ray, const glm::vec3& point,
                                                        const glm::vec3& normal) {
    float denom = glm::dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-8f) return std::nullopt;
    float t = glm::dot(point - ray.origin, normal) / denom;
    if (t < 0) return std::nullopt;
    return ray.origin + ray.direction * t;
}

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(
    const RectTransform* rect, const glm::vec2& screen, const ScreenProjection* camera) {
    if (!rect) return std::nullopt;
    rect->Sync();
    Transform* t = rect->GetTransform();
    glm::vec3 normal = t->Rotation() * glm::vec3(0.f, 0.f, 1.f);
    return RayPlane(ScreenPointToRay(camera, screen), t->Position(), normal);
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform* rect, const glm::vec2& screen, const ScreenProjection* camera) {
    auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world) return std::nullopt;
    return glm::vec2(rect->GetTransform()->InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screen,
                                                        const ScreenProjection* camera) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    return local && rect->Rect().Contains(*local);
}

const ScreenProjection* RectTransformUtility::AsProjection(const Component* camera) {
    return dynamic_cast<const ScreenProjection*>(camera);
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                                  const glm::vec2& screen,
                                                                                  const Component* camera) {
    return ScreenPointToLocalPointInRectangle(rect, screen, AsProjection(camera));
}

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
    Canvas* canvas = rect->RootCanvas();
    const ScreenProjection* cam = canvas ? canvas->EventCamera() : nullptr;
    glm::vec3 centre = rect->GetTransform()->TransformPoint(glm::vec3(rect->Rect().Center(), 0.f));
    return WorldToScreenPoint(cam, centre);
}

}  // namespace engine
