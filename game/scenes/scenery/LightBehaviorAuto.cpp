/*
 * Reads a curve by the time since the current pass began and writes the result to the light on
 * each update.
 */
#include "scenes/scenery/LightBehaviorAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

void LightBehaviorAuto::OnEnable() { startTime = static_cast<float>(engine::Time::TimeSinceStart()); }

void LightBehaviorAuto::Start() { lightSource = GetGameObject()->GetComponent<engine::Light>(); }

void LightBehaviorAuto::Update() {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    const float t = now - startTime;
    // A new pass begins, but this frame still reads the old t.
    if (t > GraphScaleX) startTime = now;
    // At t = 0.75 with GraphScaleX 1.5 the curve is read at 0.5. Neither scale may be zero.
    if (engine::Light* l = lightSource.Get())
        l->intensity = LightCurve.Evaluate(t / GraphScaleX) / GraphScaleY;
}
