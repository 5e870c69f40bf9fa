/*
 * Closes a hole in a dark mask from the screen's corners onto a target. Awake measures the target
 * and the canvas in canvas-local units, writes the centre and the starting size into the material,
 * and keeps the final size; Update then eases the current size towards it, a step per frame. Both
 * controllers share this scheme and the helpers here, but look for canvases of different names.
 * Without a target, Awake stops early and the sizes stay at zero.
 */
#include "menu/lobby/GuidanceMasks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIMath.h"

namespace {
bool Approximately(float a, float b) {
    // The tolerance grows with the values but never falls below 1e-5: around 500 it is 0.0005,
    // around 5 it is the floor. Update uses this to stop writing to the material once the hole has
    // settled.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}
engine::Canvas* CanvasNamed(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Canvas>() : nullptr;
}
// The hole's centre: the middle of the target's corners 0 and 3 across, 0 and 1 up.
glm::vec3 Middle(const std::array<glm::vec3, 4>& c) {
    return {c[0].x + (c[3].x - c[0].x) * 0.5f, c[0].y + (c[1].y - c[0].y) * 0.5f, 0.f};
}
std::shared_ptr<engine::Material> OwnMaterial(engine::Component* self) {
    auto* img = self->GetComponent<engine::Image>();
    return img ? img->GetMaterial() : nullptr;
}
}  // namespace

bool GuidanceEventPenetrate::IsRaycastLocationValid(const glm::vec2& screen,
                                                    const engine::Component* camera) const {
    // With no target there is no hole, and the mask takes presses everywhere.
    if (!_targetImage) return true;
    // The answer is inverted: inside the target the mask declares itself not hit, so the press
    // goes on to what lies beneath.
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(
        engine::RectTransform::Of(_targetImage->GetGameObject()), screen,
        engine::RectTransformUtility::AsProjection(camera));
}

glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, const glm::vec3& world) {
    // Without a canvas the coordinates pass through unconverted; a failed conversion below gives
    // the canvas origin.
    if (!canvas) return {world.x, world.y};
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        engine::RectTransform::Of(canvas->GetGameObject()), glm::vec2(world.x, world.y),
        canvas->EventCamera());
    return local ? *local : glm::vec2(0.f);
}

void RectGuidanceController::Awake() {
    engine::CanvasUpdater::ForceUpdateCanvases();  // the target may have been placed this frame
    _eventPenetrate = GetComponent<GuidanceEventPenetrate>();
    // Done before the target is tested, so a missing target reaches the filter as null.
    if (_eventPenetrate) _eventPenetrate->SetTargetImage(Target.Get());
    engine::Canvas* canvas = CanvasNamed("Canvas");
    if (!Target) return;
    _corners = engine::RectTransform::Of(Target->GetGameObject())->WorldCorners();
    // Half the width, since the hole extends this far to either side of its centre.
    _targetOffsetX =
        0.5f * glm::distance(WorldToCanvasPos(canvas, _corners[0]), WorldToCanvasPos(canvas, _corners[3]));
    _targetOffsetY =
        0.5f * glm::distance(WorldToCanvasPos(canvas, _corners[0]), WorldToCanvasPos(canvas, _corners[1]));
    const glm::vec2 centre = WorldToCanvasPos(canvas, Middle(_corners));
    _material = OwnMaterial(this);
    if (_material) _material->SetVector("_Center", {centre.x, centre.y, 0.f, 0.f});
    if (canvas) {
        // The array is reused for the canvas, so the target's size and centre have to be taken
        // before this.
        _corners = engine::RectTransform::Of(canvas->GetGameObject())->WorldCorners();
        for (int i = 0; i < 4; ++i) {
            const float d = glm::distance(WorldToCanvasPos(canvas, _corners[i]), centre);
            // Corners 0 and 2 set the width, 1 and 3 the height. Each pair touches all four edges,
            // and the distance to a corner is at least the distance to its edges, so the hole
            // starts larger than the canvas: on 800 by 600 with a central target both values are
            // 500.
            if (i % 2 == 0)
                _currentOffsetX = std::max(d, _currentOffsetX);
            else
                _currentOffsetY = std::max(d, _currentOffsetY);
        }
    }
    if (_material) {
        _material->SetFloat("_SliderX", _currentOffsetX);
        _material->SetFloat("_SliderY", _currentOffsetY);
    }
}

void RectGuidanceController::Update() {
    const float dt = engine::Time::DeltaTime();
    // SmoothDamp keeps its speed in the velocity argument between frames, so each axis needs its
    // own.
    const float x = engine::SmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
    // Compared before the stored value is replaced; afterwards the two would be equal and nothing
    // would be written.
    if (!Approximately(_currentOffsetX, x) && _material) _material->SetFloat("_SliderX", x);
    _currentOffsetX = x;
    const float y = engine::SmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
    if (!Approximately(_currentOffsetY, y) && _material) _material->SetFloat("_SliderY", y);
    _currentOffsetY = y;
}

void CircleGuidanceController::Awake() {
    engine::CanvasUpdater::ForceUpdateCanvases();
    engine::Canvas* canvas = CanvasNamed("UICanvas");
    if (!Target) return;
    _corners = engine::RectTransform::Of(Target->GetGameObject())->WorldCorners();
    // Half the diagonal, so the circle encloses the target's corners too: a target of 60 by 80
    // gets a radius of 50.
    _radius =
        0.5f * glm::distance(WorldToCanvasPos(canvas, _corners[0]), WorldToCanvasPos(canvas, _corners[2]));
    const glm::vec2 centre = WorldToCanvasPos(canvas, Middle(_corners));
    _material = OwnMaterial(this);
    if (_material) _material->SetVector("_Center", {centre.x, centre.y, 0.f, 0.f});
    if (canvas)
        for (const glm::vec3& c : engine::RectTransform::Of(canvas->GetGameObject())->WorldCorners())
            _currentRadius = std::max(_currentRadius, glm::distance(WorldToCanvasPos(canvas, c), centre));
    if (_material) _material->SetFloat("_Slider", _currentRadius);
}

void CircleGuidanceController::Update() {
    const float r =
        engine::SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, engine::Time::DeltaTime());
    if (!Approximately(_currentRadius, r) && _material) _material->SetFloat("_Slider", r);
    _currentRadius = r;
}
