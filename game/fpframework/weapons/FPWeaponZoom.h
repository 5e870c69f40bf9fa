// FPWeaponZoom: while the sight button is held, eases the first-person camera and the weapon
// camera towards a narrower field of view; on release, back to the angle it started with.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace Korvane {

class FPWeaponZoom : public engine::Component {
public:
    engine::Ref<engine::Camera> _FPCamera;
    engine::Ref<engine::Camera> _WeaponLayer;
    float fovValue = 0;
    float smooth = 0;

    engine::Camera* FPCamera() const { return _FPCamera.Get(); }
    engine::Camera* WeaponLayer() const { return _WeaponLayer.Get(); }
    float FovValue() const { return fovValue; }
    float Speed() const { return smooth; }
    float WasFOVValue() const { return wasFOVValue; }
    bool ZoomCoroutineIsRunning() const { return zoomCoroutineIsRunning; }

    // code 1 zooms in, anything else back out.
    virtual void ZoomProcessing(uint8_t code);

protected:
    void Start() override;
    void Update() override;
    virtual engine::Routine ZoomCoroutine(uint8_t code);

private:
    float wasFOVValue = 0;
    bool zoomCoroutineIsRunning = false;
};

}  // namespace Korvane
