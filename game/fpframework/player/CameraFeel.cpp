/*
 * Turns input and elapsed time into camera motion for the controller that owns these objects.
 * Mouse look adds input to two stored target rotations and then writes them to the transforms, so
 * Init has to copy the starting rotations first. The head bob returns a position and the landing
 * dip an offset, both for the owner to apply, while the field-of-view kick writes to the camera
 * itself. The dip and the kick are routines that advance only while the owner keeps them running.
 */
#include "fpframework/player/CameraFeel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "fpframework/input/UInput.h"

namespace Korvane {

void NGMouseLook::Init(engine::Transform* character, engine::Transform* camera) {
    if (character) m_CharacterTargetRot = character->LocalRotation();
    if (camera) m_CameraTargetRot = camera->LocalRotation();
}

void NGMouseLook::LookRotation(engine::Transform* character, engine::Transform* camera) {
    float yaw = UInput::GetAxis("Mouse X") * XSensitivity;
    float pitch = UInput::GetAxis("Mouse Y") * YSensitivity;
    m_CharacterTargetRot = m_CharacterTargetRot * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // Pitch is negated so that a positive Mouse Y turns the camera by a negative angle about its X
    // axis.
    m_CameraTargetRot = m_CameraTargetRot * glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    // The clamp and the lean leave the targets unnormalised; transforms take unit rotations.
    glm::quat body = glm::normalize(m_CharacterTargetRot), head = glm::normalize(m_CameraTargetRot);
    if (smooth) {
        // The fraction of the remaining turn covered this frame: a smoothTime of 5 at 0.02 seconds
        // gives 0.1, so a larger value follows faster.
        float t = smoothTime * engine::Time::DeltaTime();
        if (character) character->SetLocalRotation(glm::slerp(character->LocalRotation(), body, t));
        if (camera) camera->SetLocalRotation(glm::slerp(camera->LocalRotation(), head, t));
    } else {
        if (character) character->SetLocalRotation(body);
        if (camera) camera->SetLocalRotation(head);
    }
    if (lockCursor) InternalLockUpdate();
}

// Dividing by w leaves the tangent of half the pitch in x. The first factor turns the arctangent
// into full degrees, the second turns degrees back into half an angle in radians. With a limit of
// 90, a pitch of 100 has x = tan 50 = 1.19, is read as 100, cut to 90 and stored as tan 45 = 1.
glm::quat NGMouseLook::ClampRotationAroundXAxis(glm::quat q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    float angle = 114.59156f * std::atan(q.x);
    angle = std::min(std::max(angle, MinimumX), MaximumX);
    q.x = std::tan(0.0087266f * angle);
    return q;
}

void NGMouseLook::UpdateCursorLock() {
    if (lockCursor) InternalLockUpdate();
}

// Sets the platform directly and leaves appliedLock alone, so a later InternalLockUpdate sees no
// change and does not undo it.
void NGMouseLook::SetCursorLock(bool value) {
    lockCursor = value;
    engine::Input::SetCursorLock(value);
    engine::Input::SetCursorVisible(!value);
}

void NGMouseLook::InternalLockUpdate() {
    // Escape never frees the cursor here. The platform lock is applied when the wanted state
    // changes (and on the first call), so the menu, which frees the cursor when it opens and locks
    // it when it closes, is not overruled every frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        engine::Input::GetKeyUp(engine::KeyCode::Escape))
        m_cursorIsLocked = true;
    if (lockApplied && appliedLock == m_cursorIsLocked) return;
    lockApplied = true;
    appliedLock = m_cursorIsLocked;
    engine::Input::SetCursorLock(m_cursorIsLocked);
    engine::Input::SetCursorVisible(!m_cursorIsLocked);
}

void NGCurveControlledBob::Setup(engine::Camera* camera, float bobBaseInterval) {
    m_BobBaseInterval = bobBaseInterval;
    if (camera) m_OriginalCameraPosition = camera->GetTransform()->LocalPosition();
    // The last key's time is the length of one cycle, 2 for the default curve.
    m_Time = Bobcurve.Length() ? Bobcurve.Keys().back().time : 0;
}

glm::vec3 NGCurveControlledBob::DoHeadBob(float speed, float dt) {
    float x = m_OriginalCameraPosition.x + Bobcurve.Evaluate(m_CyclePositionX) * HorizontalBobRange;
    float y = m_OriginalCameraPosition.y + Bobcurve.Evaluate(m_CyclePositionY) * VerticalBobRange;
    if (m_BobBaseInterval != 0) {
        // At speed 10, a step of 0.02 and an interval of 5 the position advances by 0.04, so the
        // default curve repeats after about 50 steps.
        m_CyclePositionX += dt * speed / m_BobBaseInterval;
        m_CyclePositionY += dt * speed / m_BobBaseInterval * VerticaltoHorizontalRatio;
    }
    // Subtracting the length keeps the overshoot, so the bob does not jump at the wrap. One
    // subtraction is enough while a step is shorter than the curve.
    if (m_CyclePositionX > m_Time) m_CyclePositionX -= m_Time;
    if (m_CyclePositionY > m_Time) m_CyclePositionY -= m_Time;
    return {x, y, 0};
}

engine::Routine NGLerpControlledBob::DoBobCycle() {
    float t = 0;
    // A duration of 0 skips both loops, so the division is never reached.
    while (t < BobDuration) {
        m_Offset = BobAmount * (t / BobDuration);
        t += engine::Time::FixedDeltaTime();
        co_await engine::WaitFixedStep();
    }
    t = 0;
    while (t < BobDuration) {
        m_Offset = BobAmount * (1 - t / BobDuration);
        t += engine::Time::FixedDeltaTime();
        co_await engine::WaitFixedStep();
    }
    // The last pass above still leaves a small offset, which is cleared here.
    m_Offset = 0;
}

bool NGFOVKick::CheckStatus(engine::Camera* camera) const {
    if (!camera) {
        engine::Log::Error("FOVKick camera is null, please supply the camera to the constructor");
        return false;
    }
    if (IncreaseCurve.Length() == 0) {
        engine::Log::Error(
            "FOVKick Increase curve is null, please define the curve for the field of view kicks");
        return false;
    }
    return true;
}

bool NGFOVKick::Setup(engine::Camera* camera) {
    ready = CheckStatus(camera);
    if (!ready) return false;
    Camera = camera;
    originalFov = camera->fieldOfView;
    return true;
}

engine::Routine NGFOVKick::FOVKickUp() {
    engine::Camera* cam = Camera.Get();
    if (!ready || !cam || FOVIncrease == 0) co_return;
    // Starts from the present view, so a kick that interrupts another does not snap: with an
    // increase of 3 and the view 1.5 wider, t starts at 0.5.
    float t = std::fabs((cam->fieldOfView - originalFov) / FOVIncrease);
    while (t < TimeToIncrease) {
        // The camera may have gone during the wait, so it is fetched again on each pass.
        if (!(cam = Camera.Get())) co_return;
        cam->fieldOfView = originalFov + IncreaseCurve.Evaluate(t / TimeToIncrease) * FOVIncrease;
        t += engine::Time::DeltaTime();
        co_await engine::WaitEndOfFrame();
    }
}

engine::Routine NGFOVKick::FOVKickDown() {
    engine::Camera* cam = Camera.Get();
    if (!ready || !cam || FOVIncrease == 0) co_return;
    float t = std::fabs((cam->fieldOfView - originalFov) / FOVIncrease);
    while (t > 0) {
        if (!(cam = Camera.Get())) co_return;
        cam->fieldOfView = originalFov + IncreaseCurve.Evaluate(t / TimeToDecrease) * FOVIncrease;
        t -= engine::Time::DeltaTime();
        co_await engine::WaitEndOfFrame();
    }
    // The loop stops after a sample slightly above t = 0, so the exact original view is put back
    // here.
    if ((cam = Camera.Get())) cam->fieldOfView = originalFov;
}

}  // namespace Korvane
