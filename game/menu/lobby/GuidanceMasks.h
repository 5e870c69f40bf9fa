// Darkening masks of the first-run guide: a full-screen image on the spotlight material whose
// hole shrinks from the whole screen onto a target control. RectGuidanceController cuts a
// rectangle (and, with a GuidanceEventPenetrate beside it, lets presses inside the hole through);
// CircleGuidanceController cuts a circle. Both set themselves up when their object wakes.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Canvas;
class Material;
}  // namespace engine

class GuidanceEventPenetrate : public engine::Component, public engine::RaycastFilter {
public:
    engine::Ref<engine::Image> _targetImage;
    void SetTargetImage(engine::Image* image) { _targetImage = image; }
    bool IsRaycastLocationValid(const glm::vec2& screen, const engine::Component* camera) const override;
};

// The canvas-local point of a world point, read as a screen point through the canvas's camera.
glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, const glm::vec3& world);

class RectGuidanceController : public engine::Component {
public:
    engine::Ref<engine::Image> Target;
    std::array<glm::vec3, 4> _corners{};
    float _targetOffsetX = 0, _targetOffsetY = 0;
    std::shared_ptr<engine::Material> _material;
    float _currentOffsetX = 0, _currentOffsetY = 0;
    float _shrinkTime = 0.5f;
    engine::Ref<GuidanceEventPenetrate> _eventPenetrate;
    float _shrinkVelocityX = 0, _shrinkVelocityY = 0;

protected:
    void Awake() override;
    void Update() override;
};

class CircleGuidanceController : public engine::Component {
public:
    engine::Ref<engine::Image> Target;
    std::array<glm::vec3, 4> _corners{};
    float _radius = 0;
    std::shared_ptr<engine::Material> _material;
    float _currentRadius = 0;
    float _shrinkTime = 0.2f;
    float _shrinkVelocity = 0;

protected:
    void Awake() override;
    void Update() override;
};
