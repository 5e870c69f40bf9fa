// FPTilts: leaning left and right: rolls the camera through the mouse look's target rotation and
// shifts it sideways.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace Korvane {

class NGMouseLook;

class FPTilts : public engine::Component {
public:
    float angle = 0;
    float outputRange = 0;
    float smooth = 0;

    // Lean codes: 0 upright, 1 left, 2 right.
    virtual engine::Routine RotationTiltsProcessing(int16_t code);
    virtual engine::Routine PositionTiltsProcessing(int16_t code);
    const glm::vec3& DefaultCameraPosition() const { return defaultCameraPosition; }
    const glm::vec3& OutputLeft() const { return outputLeft; }
    const glm::vec3& OutputRight() const { return outputRight; }
    int16_t LastCode() const { return lastCode; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::RoutineHandle rotationTiltsCoroutine;
    engine::RoutineHandle positionTiltsCoroutine;
    NGMouseLook* mouseLook = nullptr;
    engine::Ref<engine::Camera> fpCamera;
    glm::vec3 defaultCameraPosition{0}, outputRight{0}, outputLeft{0};
    int16_t lastCode = 0;
};

}  // namespace Korvane
