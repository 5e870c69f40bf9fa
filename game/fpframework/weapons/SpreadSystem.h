// SpreadSystem: per movement state, tilts the muzzle before a shot and kicks the view after it.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"
#include "fpframework/weapons/PlayerState.h"

namespace Korvane {

class NGMouseLook;

struct BulletSpreadParam {
    std::vector<PlayerState> state;
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
};

struct CameraSpreadParam {
    std::vector<PlayerState> state;
    float deviationAlongX = 0;
    bool chakeEffect = false;
    float chakeForce = 0;
};

class SpreadSystem {
public:
    virtual ~SpreadSystem() = default;
    std::vector<BulletSpreadParam> bulletSpread;
    std::vector<CameraSpreadParam> cameraSpread;

    virtual void Initialize(engine::Transform* camera, NGMouseLook* mouseLook, engine::Transform* firepoint,
                            IWeaponAnimatorCallbacks* weaponAnimatorCallbacks);
    virtual void BulletSpreadProcessing();
    virtual void CameraSpreadProcessing();
    void ResetFirepointRotation();

private:
    engine::Ref<engine::Transform> camera;
    NGMouseLook* mouseLook = nullptr;  // a member of the player's controller, which outlives its weapons
    engine::Ref<engine::Transform> firepoint;
    IWeaponAnimatorCallbacks* weaponAnimatorCallbacks = nullptr;  // a sibling component
};

}  // namespace Korvane
