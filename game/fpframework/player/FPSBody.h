// FPSBody: the player's visible body under its object. It feeds the body's animator from the
// movement input and the controller's run and crouch, and lowers or raises the model between
// its standing and crouching heights; in the animator's IK pass it sets the feet on the ground.
#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/InverseKinematics.h"

namespace Korvane {

class FPSBody : public engine::Component, public engine::AnimatorCallbacks {
public:
    float stayPoseHeight = -1.55f;
    float crouchPoseHeight = 0.55f;
    InverseKinematics inverseKinematics;

    FPController* Controller() const { return controller.Get(); }
    engine::Animator* _Animator() const { return animator.Get(); }
    InverseKinematics& _InverseKinematics() { return inverseKinematics; }
    void OnAnimatorIK(int layer) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<FPController> controller;
    engine::Ref<engine::Animator> animator;
};

}  // namespace Korvane
