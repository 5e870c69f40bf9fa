// Conversions between screen pixels, world points and rectangle-local points, through a camera
// (ScreenProjection) or, with none, the overlay space where world units are screen pixels.
#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Component;
class RectTransform;
class ScreenProjection;

struct UIRay {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
};

class RectTransformUtility {
public:
    // The camera's viewport, or the whole screen.
    static glm::ivec4 Viewport(const ScreenProjection* camera);
    static UIRay ScreenPointToRay(const ScreenProjection* camera, const glm::vec2& screen);
    static glm::vec2 WorldToScreenPoint(const ScreenProjection* camera, const glm::vec3& world);
    static std::optional<glm::vec3> RayPlane(const UIRay& ray, const glm::vec3& point,
                                             const glm::vec3& normal);

    // The screen point on the rectangle's plane, in the rectangle's local space; none when the
    // plane is parallel to the view ray or behind the camera.
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                       const glm::vec2& screen,
                                                                       const ScreenProjection* camera);
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                                       const glm::vec2& screen,
                                                                       const ScreenProjection* camera);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screen,
                                             const ScreenProjection* camera);

    // The same, taking any camera component (one that is not a ScreenProjection counts as none).
    static const ScreenProjection* AsProjection(const Component* camera);
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                       const glm::vec2& screen,
                                                                       const Component* camera);

    // The centre of a rectangle in screen pixels, seen through its canvas's camera.
    static glm::vec2 ScreenCenter(const RectTransform* rect);
};

}  // namespace engine
