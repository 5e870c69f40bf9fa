/*
 * Leans the camera while a tilt button is held, rolling it and shifting it sideways. Update turns
 * button changes into a lean code and restarts two routines, one for roll and one for position,
 * which ease from the current values towards that code's target. Start has to find the mouse look
 * and camera first; a routine that lacks its own changes nothing.
 */
#include "fpframework/player/FPTilts.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fpframework/input/UInput.h"
#include "fpframework/player/FPController.h"

namespace Korvane {

void FPTilts::Start() {
    if (FPController* c = GetComponent<FPController>()) {
        mouseLook = &c->MouseLook();
        fpCamera = c->Camera();
    }
    if (engine::Camera* cam = fpCamera.Get()) {
        defaultCameraPosition = cam->GetTransform()->LocalPosition();
        // x is set to the range itself, not added to the default x: a default of (0, 1.6, 0) and a
        // range of 0.3 give (-0.3, 1.6, 0).
        outputLeft = {-outputRange, defaultCameraPosition.y, defaultCameraPosition.z};
        outputRight = {outputRange, defaultCameraPosition.y, defaultCameraPosition.z};
    }
}

void FPTilts::Update() {
    int code = -1;
    // A press takes over at once, right before left if both come in one frame. A release gives
    // code 0 only when neither button is still down.
    if (UInput::GetButtonDown("Right Tilt"))
        code = 2;
    else if (UInput::GetButtonDown("Left Tilt"))
        code = 1;
    else if ((UInput::GetButtonUp("Right Tilt") || UInput::GetButtonUp("Left Tilt")) &&
             !UInput::GetButton("Right Tilt") && !UInput::GetButton("Left Tilt"))
        code = 0;
    if (code < 0) return;
    lastCode = static_cast<int16_t>(code);
    // Without these stops, the old and new routines would pull the same values towards different
    // targets.
    StopRoutine(rotationTiltsCoroutine);
    StopRoutine(positionTiltsCoroutine);
    rotationTiltsCoroutine = StartRoutine(RotationTiltsProcessing(lastCode));
    positionTiltsCoroutine = StartRoutine(PositionTiltsProcessing(lastCode));
}

// Each step's factor is the time since this lean began over `smooth`, so a lean eases in over
// `smooth` seconds however long the game has run.
engine::Routine FPTilts::RotationTiltsProcessing(int16_t code) {
    float timeLeft = smooth, elapsed = 0;
    while (timeLeft > 0) {
        float target = code == 0 ? 0 : (code == 2 ? -angle : angle);
        // With smooth 1 and frames of 0.25 s, t is 0, 0.25, 0.5, then 0.75. smooth must be above
        // zero for the loop to run.
        float t = smooth > 0 ? std::min(elapsed / smooth, 1.f) : 1.f;
        if (mouseLook) mouseLook->m_CameraTargetRot.z += (target - mouseLook->m_CameraTargetRot.z) * t;
        float dt = engine::Time::DeltaTime();
        timeLeft -= dt;
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

engine::Routine FPTilts::PositionTiltsProcessing(int16_t code) {
    float timeLeft = smooth, elapsed = 0;
    while (timeLeft > 0) {
        glm::vec3 target = code == 0 ? defaultCameraPosition : (code == 2 ? outputRight : outputLeft);
        float t = smooth > 0 ? std::min(elapsed / smooth, 1.f) : 1.f;
        if (engine::Camera* cam = fpCamera.Get()) {
            engine::Transform* tr = cam->GetTransform();
            tr->SetLocalPosition(tr->LocalPosition() + (target - tr->LocalPosition()) * t);
        }
        float dt = engine::Time::DeltaTime();
        timeLeft -= dt;
        elapsed += dt;
        co_await engine::NextFrame();
    }
}

}  // namespace Korvane
