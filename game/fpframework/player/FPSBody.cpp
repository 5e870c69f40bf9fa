/*
 * Drives the visible body from the player's input and controller state. Start finds the animator
 * and controller and prepares the foot IK; Update then feeds the animator and slides the model
 * towards its pose height, and the animator's IK pass places the feet.
 */
#include "fpframework/player/FPSBody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fpframework/input/UInput.h"

namespace Korvane {

namespace {
constexpr float kPoseSpeed = 7;  // units a second
constexpr float kRunSpeed = 2;
}  // namespace

void FPSBody::Start() {
    animator = GetComponent<engine::Animator>();
    controller = GetTransform()->Root()->GetGameObject()->GetComponent<FPController>();
    inverseKinematics.Init(animator.Get());
}

// The head look-at is not used on the player's own body.
void FPSBody::OnAnimatorIK(int) { inverseKinematics.FootIK(); }

void FPSBody::Update() {
    FPController* c = controller.Get();
    const bool crouching = c && c->GetFPCrouch().IsCrouch();
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat("Speed", c && c->IsRunning() ? kRunSpeed : UInput::GetAxis("Vertical"));
        a->SetFloat("Direction", UInput::GetAxis("Horizontal"));
        a->SetBool("IsCrouching", crouching);
    }
    engine::Transform* t = GetTransform();
    glm::vec3 p = t->LocalPosition();
    const float goal = crouching ? crouchPoseHeight : stayPoseHeight;
    const float step = kPoseSpeed * engine::Time::DeltaTime();
    // Moves by at most one step and lands exactly on the goal, so it cannot overshoot and jitter.
    // From -1.55 to 0.55 is 2.1 units, about 0.3 seconds at speed 7.
    p.y = std::abs(goal - p.y) <= step ? goal : p.y + (goal > p.y ? step : -step);
    t->SetLocalPosition(p);
}

}  // namespace Korvane
