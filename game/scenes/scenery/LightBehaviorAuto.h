// LightBehaviorAuto: drives a light's intensity along a curve, one pass every GraphScaleX seconds.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {
class Light;
}

class LightBehaviorAuto : public engine::Component {
public:
    engine::AnimationCurve LightCurve;
    float GraphScaleX = 1.f;
    float GraphScaleY = 1.f;
    float startTime = 0.f;
    engine::Ref<engine::Light> lightSource;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
