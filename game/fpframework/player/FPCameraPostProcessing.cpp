/*
 * Drives the two camera effects from a routine that loops once per frame, reading health through
 * an interface found on the root object or set from outside. Start launches the routine, and
 * OnEnable launches it again after a disable; the started flag keeps an earlier OnEnable from
 * adding a second one. At low health the effects follow the damage, above the threshold they fade
 * to 0 and then rest.
 */
#include "fpframework/player/FPCameraPostProcessing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Korvane {
namespace {
// A triangle wave from 0 up to length and back: for length 1, a v of 1.5 gives 0.5. A length of 0
// has to return early because fmod by zero is not a number.
float PingPong(float v, float length) {
    if (length <= 0.f) return 0.f;
    float m = std::fmod(v, 2.f * length);
    if (m < 0.f) m += 2.f * length;
    return length - std::fabs(m - length);
}
float MoveTowards(float from, float to, float step) {
    // Landing exactly on the target lets the fade reach 0, which the resting test depends on.
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

void FPCameraPostProcessing::Awake() {
    engine::GameObject* root = GetTransform()->Root()->GetGameObject();
    for (engine::Component* c : root->GetComponents<engine::Component>())
        if (auto* h = dynamic_cast<IHealthCallbacks*>(c)) {
            // The first match wins. The interface pointer cannot tell when its object is gone, so
            // the component reference is kept beside it.
            healthCallbacks = h;
            healthComponent = c;
            fromRoot = true;
            break;
        }
}

void FPCameraPostProcessing::Start() {
    started = true;
    if (healthCallbacks) StartRoutine(CameraPostProcessing());
}

void FPCameraPostProcessing::OnEnable() {
    // Hiding the camera (the kill camera does at each death) stops the routine; start it again.
    if (started && healthCallbacks) StartRoutine(CameraPostProcessing());
}

engine::Routine FPCameraPostProcessing::CameraPostProcessing() {
    reset = false;
    for (;;) {
        // Found on the root: only while that component lives.
        bool alive = healthCallbacks && (!fromRoot || healthComponent.Get());
        engine::VignetteEffect* vignette = profile.vignette.Get();
        engine::ChromaticAberrationEffect* chromatic = profile.chromaticAberration.Get();
        if (alive && vignette && chromatic) {
            int health = healthCallbacks->Health();
            float dt = engine::Time::DeltaTime();
            if (health <= startPoint) {
                // 0 at the threshold, 1 at no health.
                float t = startPoint != 0
                              ? std::clamp(static_cast<float>(startPoint - health) / startPoint, 0.f, 1.f)
                              : 0.f;
                float time = static_cast<float>(engine::Time::TimeSinceStart());
                // At health 25 of a threshold of 50, t is 0.5 and the intensity swings between 0
                // and 0.5. Because t scales both pace and height, a swing lasts 2 /
                // chromaticAberrationSpeed seconds at any steady health above 0 and below the
                // threshold.
                chromatic->intensity = PingPong(time * t * chromaticAberrationSpeed, t);
                float eased = vignette->intensity +
                              (t - vignette->intensity) * std::clamp(dt * vignetteSmooth, 0.f, 1.f);
                // The clamp lifts the vignette to its minimum at once: from 0 with t = 0.5 and an
                // easing of 0.2 it would be 0.1, but becomes 0.3.
                vignette->intensity = std::clamp(eased, vignetteMinValue, vignetteMaxValue);
                reset = false;
            } else if (!reset) {
                if (vignette->intensity > 0.f || chromatic->intensity > 0.f) {
                    vignette->intensity = MoveTowards(vignette->intensity, 0.f, dt * resetSmooth);
                    chromatic->intensity = MoveTowards(chromatic->intensity, 0.f, dt * resetSmooth);
                } else {
                    reset = true;  // rests until health falls again
                }
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Korvane
