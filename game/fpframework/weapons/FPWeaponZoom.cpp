/*
 * Eases both cameras' field of view towards the zoomed angle when the sight button goes down and
 * back when it is released. Start records the resting angle, so it has to run before the first
 * zoom.
 */
#include "fpframework/weapons/FPWeaponZoom.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "fpframework/input/UInput.h"

namespace Korvane {

void FPWeaponZoom::Start() {
    if (engine::Camera* cam = _FPCamera.Get()) wasFOVValue = cam->fieldOfView;
}

void FPWeaponZoom::Update() {
    if (UInput::GetButtonDown("Sight"))
        ZoomProcessing(1);
    else if (UInput::GetButtonUp("Sight"))
        ZoomProcessing(0);
}

void FPWeaponZoom::ZoomProcessing(uint8_t code) {
    // An unfinished zoom is stopped first, or two loops would pull the cameras towards different
    // angles.
    if (zoomCoroutineIsRunning) StopAllRoutines();
    StartRoutine(ZoomCoroutine(code));
}

engine::Routine FPWeaponZoom::ZoomCoroutine(uint8_t code) {
    zoomCoroutineIsRunning = true;
    float target = code == 1 ? fovValue : wasFOVValue;
    for (;;) {
        engine::Camera* cam = _FPCamera.Get();
        // Only the first-person camera decides the end, and only on exact equality.
        if (!cam || cam->fieldOfView == target) break;
        float t = std::clamp(engine::Time::DeltaTime() * smooth, 0.f, 1.f);
        // At t of 1 the target itself is returned, because rounding in the formula could miss the
        // exact equality that ends the loop. From 60 to 40 with t 0.25, one step gives 55.
        auto lerp = [&](float from) { return t >= 1.f ? target : from + (target - from) * t; };
        cam->fieldOfView = lerp(cam->fieldOfView);
        if (engine::Camera* weapon = _WeaponLayer.Get()) weapon->fieldOfView = lerp(weapon->fieldOfView);
        co_await engine::NextFrame();
    }
    zoomCoroutineIsRunning = false;
}

}  // namespace Korvane
