// FPCameraPostProcessing: the low-health screen: at or below a health threshold the camera's
// vignette closes in and its colours split and pulse, harder as health falls; above it both fade.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ChromaticAberrationEffect.h"
#include "engine/render/VignetteEffect.h"
#include "engine/routine/Routine.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane {

// The camera's two effects that this screen drives.
struct PostProcessingProfile {
    engine::Ref<engine::VignetteEffect> vignette;
    engine::Ref<engine::ChromaticAberrationEffect> chromaticAberration;
};

class FPCameraPostProcessing : public engine::Component {
public:
    PostProcessingProfile profile;
    int startPoint = 50;
    float chromaticAberrationSpeed = 2;
    float vignetteSmooth = 10;
    float vignetteMinValue = 0.3f;
    float vignetteMaxValue = 0.5f;
    float resetSmooth = 10;

    PostProcessingProfile& Profile() { return profile; }
    IHealthCallbacks* HealthCallbacks() const { return healthCallbacks; }
    void SetHealthCallbacks(IHealthCallbacks* h) {
        healthCallbacks = h;
        fromRoot = false;
    }
    bool Rested() const { return reset; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    virtual engine::Routine CameraPostProcessing();

private:
    IHealthCallbacks* healthCallbacks = nullptr;  // a component on the root; lives as long as it
    engine::Ref<engine::Component> healthComponent;
    bool fromRoot = false;
    bool started = false;
    bool reset = false;
};

}  // namespace Korvane
