// Conversions between screen pixels, world points and rectangle-local points, through a camera
// (ScreenProjection) or, with none, the overlay space where world units are screen pixels.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/ui/UIRect.h"

namespace engine {

class Component;
class RectTransform;
class ScreenProjection;

struct UIRay {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
};

// A rectangle's plane (world position and normal) and its world-to-local matrix, computed as the
// conversions below compute them and kept while its transform keeps its version. A hit test that
// runs every frame on a still rectangle then costs a plane crossing and a matrix product.
// For the overlay space it also keeps the screen box the rectangle covers, widened a little past
// rounding, so that a point clearly outside is turned away with four compares.
struct RectPlane {
    uint32_t id = 0, gen = 0;  // the transform it was computed for
    uint64_t version = 0;
    glm::vec3 position{0.f}, normal{0.f, 0.f, 1.f};
    glm::mat4 worldToLocal{1.f};
    bool boxed = false;  // box holds for boxFor under this transform version
    UIRect boxFor;
    glm::vec4 box{0.f};  // min x, min y, max x, max y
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
    // The same through a caller's cache of the rectangle's plane (one per rectangle tested often).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screen,
                                             const ScreenProjection* camera, RectPlane& cache);

    // The same, taking any camera component (one that is not a ScreenProjection counts as none).
    static const ScreenProjection* AsProjection(const Component* camera);
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                       const glm::vec2& screen,
                                                                       const Component* camera);

    // The centre of a rectangle in screen pixels, seen through its canvas's camera.
    static glm::vec2 ScreenCenter(const RectTransform* rect);

    // While one is open, conversions of its screen point through its camera reuse one ray: a hit
    // test over a canvas's graphics, during which nothing moves the camera.
    class RayScope {
    public:
        RayScope(const ScreenProjection* camera, const glm::vec2& screen);
        ~RayScope();
        RayScope(const RayScope&) = delete;
        RayScope& operator=(const RayScope&) = delete;

    private:
        friend class RectTransformUtility;
        const ScreenProjection* camera_;
        glm::vec2 screen_;
        UIRay ray_;
        const RayScope* outer_;
    };

private:
    static inline const RayScope* scope_ = nullptr;
};

}  // namespace engine
