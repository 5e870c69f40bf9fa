// Camera feel owned by the first-person controllers: mouse look with a vertical clamp and cursor
// lock, a head bob along a curve, a landing dip and a field-of-view kick on run start and stop.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace Korvane {

class NGMouseLook {
public:
    float XSensitivity = 2;
    float YSensitivity = 2;
    bool clampVerticalRotation = true;
    float MinimumX = -90;
    float MaximumX = 90;
    bool smooth = false;
    float smoothTime = 5;
    bool lockCursor = true;
    glm::quat m_CharacterTargetRot{1, 0, 0, 0};
    glm::quat m_CameraTargetRot{1, 0, 0, 0};

    void Init(engine::Transform* character, engine::Transform* camera);
    void LookRotation(engine::Transform* character, engine::Transform* camera);
    glm::quat ClampRotationAroundXAxis(glm::quat q) const;
    void UpdateCursorLock();
    void SetCursorLock(bool value);
    void InternalLockUpdate();

private:
    bool m_cursorIsLocked = true;
    bool lockApplied = false;
    bool appliedLock = false;
};

class NGCurveControlledBob {
public:
    float HorizontalBobRange = 0.33f;
    float VerticalBobRange = 0.33f;
    engine::AnimationCurve Bobcurve{{0, 0}, {0.5f, 1}, {1, 0}, {1.5f, -1}, {2, 0}};
    float VerticaltoHorizontalRatio = 1;

    void Setup(engine::Camera* camera, float bobBaseInterval);
    // The camera's new local position; `dt` is the caller's time step.
    glm::vec3 DoHeadBob(float speed, float dt);
    float CyclePositionX() const { return m_CyclePositionX; }

private:
    float m_CyclePositionX = 0, m_CyclePositionY = 0;
    float m_BobBaseInterval = 0;
    glm::vec3 m_OriginalCameraPosition{0};
    float m_Time = 0;
};

class NGLerpControlledBob {
public:
    float BobDuration = 0;
    float BobAmount = 0;

    // Resumed after every physics step: down over BobDuration, back over another.
    engine::Routine DoBobCycle();
    float Offset() const { return m_Offset; }

private:
    float m_Offset = 0;
};

class NGFOVKick {
public:
    engine::Ref<engine::Camera> Camera;
    float originalFov = 0;
    float FOVIncrease = 3;
    float TimeToIncrease = 1;
    float TimeToDecrease = 1;
    engine::AnimationCurve IncreaseCurve;

    // Logs and leaves the kick off when the camera or the curve is missing.
    bool Setup(engine::Camera* camera);
    bool CheckStatus(engine::Camera* camera) const;
    void ChangeCamera(engine::Camera* camera) { Camera = camera; }
    bool Ready() const { return ready; }
    engine::Routine FOVKickUp();
    engine::Routine FOVKickDown();

private:
    bool ready = false;
};

}  // namespace Korvane
