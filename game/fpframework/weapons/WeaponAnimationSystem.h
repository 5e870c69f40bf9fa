// WeaponAnimationSystem: turns the player's input and the magazine into the weapon animator's
// parameters, sways the weapon behind the mouse and lifts it while airborne. It is also the
// weapon's animation interface for the inventory, the spread and the crosshair.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace Korvane {

class WeaponAnimationSystem : public engine::Component, public IWeaponAnimatorCallbacks {
public:
    float takeTime = 0;
    float putAwayTime = 0;
    float amount = 0.02f;
    float maxAmount = 0.03f;
    float smooth = 3;
    float smoothRotation = 2;
    float tiltAngle = 2;
    float staticY = 0;
    float maxYPosJump = 0;
    float smoothJump = 0;
    float smoothLand = 0;
    bool useSway = false;

    void PutAway() override;
    float GetTakeTime() override { return takeTime; }
    float GetPutAwayTime() override { return putAwayTime; }
    std::vector<PlayerState> ActiveState() override;
    std::vector<PlayerState> FullActiveState() override;

    engine::Animator* _Animator() const { return anim.Get(); }
    engine::CharacterController* _CharacterController() const { return characterController.Get(); }
    WeaponReloadSystem* _WeaponReloadSystem() const { return weaponReloadSystem.Get(); }
    bool AnyDirectionMove() const;
    const glm::vec3& RestPosition() const { return def; }

    virtual void RotationSwayProcessing(engine::Transform* weapon);
    virtual void JumpSwayProcessing(engine::Transform* weapon);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<PlayerState> States(bool withReload);
    bool Grounded() const;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<WeaponReloadSystem> weaponReloadSystem;
    std::vector<PlayerState> playerStates;
    glm::vec3 def{0};
};

}  // namespace Korvane
