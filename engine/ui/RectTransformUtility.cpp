/*
 * Turns a screen point into a ray, crosses it with a rectangle's plane and carries the hit into
 * the rectangle's local space, or projects a world point back to pixels. Rectangle queries bring
 * the layout up to date before reading the transform, since a stale position would give a stale
 * plane. Results kept between calls are the last inverted camera matrix, a plane per cache keyed
 * by the transform's version, and the ray of the innermost open RayScope.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/render/ScreenProjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OverlayBox.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// The inverse of the last view-projection seen: the event system converts the same point for every
// graphic of a canvas, and the HUD several points a frame, through one unchanged camera.
const glm::mat4& InverseOf(const glm::mat4& m) {
    // One slot: the returned reference holds this matrix's inverse only until a call brings
    // another matrix.
    static glm::mat4 last{0.f}, inverse{0.f};
    static bool set = false;
    // The flag covers the first call, when an all-zero matrix would otherwise match the initial
    // value.
    if (!set || std::memcmp(&last, &m, sizeof m) != 0) {
        last = m;
        inverse = glm::inverse(m);
        set = true;
    }
    return inverse;
}

// Brings the plane cache up to date with the rectangle's transform (after the rectangle's sync).
const RectPlane& PlaneOf(const Transform* t, RectPlane& cache) {
    const uint64_t version = t->Version();
    // The id and generation must match as well as the version, so one cache can serve different
    // rectangles in turn.
    if (cache.version == version && cache.id == t->InstanceId() && cache.gen == t->Generation()) return cache;
    cache.id = t->InstanceId();
    cache.gen = t->Generation();
    cache.version = version;
    cache.position = t->Position();
    cache.normal = t->Rotation() * glm::vec3(0.f, 0.f, 1.f);
    cache.worldToLocal = t->WorldToLocal();
    // The stored box came from the old transform; it is built again only when an overlay test
    // needs it.
    cache.boxed = false;
    return cache;
}

bool SameRect(const UIRect& a, const UIRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void BoxOf(const Transform* t, const UIRect& r, RectPlane& plane) {
    plane.boxFor = r;
    plane.boxed = OverlayBox(t, r, plane.box);
}

// The one rectangle the free conversions saw last (the HUD converts its own rectangle's points).
RectPlane& SharedPlane() {
    static RectPlane plane;
    return plane;
}
}  // namespace

bool OverlayBox(const Transform* t, const UIRect& r, glm::vec4& box) {
    // Overlay rays run straight along z, so a hit keeps the screen point's x and y and the
    // corners' x-y bounds enclose every hit inside the rectangle. All four corners count because
    // rotation can put the extreme at any of them.
    const glm::vec3 corners[4] = {t->TransformPoint({r.x, r.y, 0.f}),
                                  t->TransformPoint({r.x + r.width, r.y, 0.f}),
                                  t->TransformPoint({r.x, r.y + r.height, 0.f}),
                                  t->TransformPoint({r.x + r.width, r.y + r.height, 0.f})};
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    const float reach =
        std::max(std::max(std::fabs(lo.x), std::fabs(lo.y)), std::max(std::fabs(hi.x), std::fabs(hi.y)));
    // The margin grows with the coordinates, as float rounding does: corners from 0,0 to 1920,1080
    // give a reach of 1920 and a margin of 2.92, so the box runs from -2.92,-2.92 to
    // 1922.92,1082.92.
    const float margin = 1.f + reach * 1e-3f;
    if (!std::isfinite(reach + margin)) return false;
    box = {lo.x - margin, lo.y - margin, hi.x + margin, hi.y + margin};
    return true;
}

glm::ivec4 RectTransformUtility::Viewport(const ScreenProjection* camera) {
    if (camera) {
        glm::ivec4 vp = camera->ScreenViewport();
        // An empty viewport falls through to the screen size, because ScreenPointToRay divides by
        // the width and height.
        if (vp.z > 0 && vp.w > 0) return vp;
    }
    return {0, 0, Screen::Width(), Screen::Height()};
}

UIRay RectTransformUtility::ScreenPointToRay(const ScreenProjection* camera, const glm::vec2& screen) {
    if (!camera) return {{screen.x, screen.y, -1e5f}, {0.f, 0.f, 1.f}};
    if (scope_ && scope_->camera_ == camera && scope_->screen_ == screen) return scope_->ray_;
    glm::ivec4 vp = Viewport(camera);
    // Pixels become -1..1 across the viewport: with 800 by 600 at 0,0 the point 600,150 gives
    // 0.75,0.25 and then 0.5,-0.5. WorldToScreenPoint runs the same mapping backwards.
    glm::vec2 ndc = (screen - glm::vec2(vp.x, vp.y)) / glm::vec2(vp.z, vp.w) * 2.f - 1.f;
    const glm::mat4& inv = InverseOf(camera->ScreenViewProjection());
    glm::vec4 n = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.f, 1.f);
    // Unprojecting through a perspective matrix leaves w other than 1, so both ends are divided by
    // it before they are subtracted.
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
    // The normal's sign cancels between the two dot products, so a rectangle facing away is hit as
    // well. A value near zero means the ray runs along the plane.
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
    const RectPlane& plane = PlaneOf(rect->GetTransform(), SharedPlane());
    // The hit may lie anywhere on the plane; the rectangle's bounds are not tested.
    return RayPlane(ScreenPointToRay(camera, screen), plane.position, plane.normal);
}

namespace {
std::optional<glm::vec2> LocalPoint(const RectTransform* rect, const glm::vec2& screen,
                                    const ScreenProjection* camera, RectPlane& cache) {
    if (!rect) return std::nullopt;
    rect->Sync();
    const RectPlane& plane = PlaneOf(rect->GetTransform(), cache);
    auto world = RectTransformUtility::RayPlane(RectTransformUtility::ScreenPointToRay(camera, screen),
                                                plane.position, plane.normal);
    if (!world) return std::nullopt;
    return glm::vec2(glm::vec3(plane.worldToLocal * glm::vec4(*world, 1.f)));
}
}  // namespace

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform* rect, const glm::vec2& screen, const ScreenProjection* camera) {
    return LocalPoint(rect, screen, camera, SharedPlane());
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screen,
                                                        const ScreenProjection* camera) {
    return RectangleContainsScreenPoint(rect, screen, camera, SharedPlane());
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screen,
                                                        const ScreenProjection* camera, RectPlane& cache) {
    if (!rect) return false;
    const UIRect r = rect->Rect();  // syncs the rectangle first
    const Transform* t = rect->GetTransform();
    const RectPlane& plane = PlaneOf(t, cache);
    if (!camera) {
        // BoxOf writes to cache, the same object plane refers to, so the next line reads the new
        // box. Without a finite box, boxed stays false and the full test below decides.
        if (!plane.boxed || !SameRect(plane.boxFor, r)) BoxOf(t, r, cache);
        if (plane.boxed && OutsideBox(plane.box, screen)) return false;
    }
    auto world = RayPlane(ScreenPointToRay(camera, screen), plane.position, plane.normal);
    return world && r.Contains(glm::vec2(glm::vec3(plane.worldToLocal * glm::vec4(*world, 1.f))));
}

// A null pointer also comes out null, which the conversions take as the overlay space.
const ScreenProjection* RectTransformUtility::AsProjection(const Component* camera) {
    return dynamic_cast<const ScreenProjection*>(camera);
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                                  const glm::vec2& screen,
                                                                                  const Component* camera) {
    return ScreenPointToLocalPointInRectangle(rect, screen, AsProjection(camera));
}

// ray_ is computed while scope_ still names the outer scope; only then does this one become
// current. Scopes nest like a stack, so they must close in the reverse order of opening.
RectTransformUtility::RayScope::RayScope(const ScreenProjection* camera, const glm::vec2& screen)
    : camera_(camera), screen_(screen), ray_(ScreenPointToRay(camera, screen)), outer_(scope_) {
    scope_ = this;
}

RectTransformUtility::RayScope::~RayScope() { scope_ = outer_; }

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
    Canvas* canvas = rect->RootCanvas();
    const ScreenProjection* cam = canvas ? canvas->EventCamera() : nullptr;
    // Rect() is evaluated as an argument, so the layout is synced before TransformPoint runs.
    glm::vec3 centre = rect->GetTransform()->TransformPoint(glm::vec3(rect->Rect().Center(), 0.f));
    return WorldToScreenPoint(cam, centre);
}

}  // namespace engine
