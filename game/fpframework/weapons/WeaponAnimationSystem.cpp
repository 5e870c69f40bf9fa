/*
 * Update runs in two stages: input and ammunition are written to the animator as integers and
 * flags, then the weapon's local transform is eased around the rest position taken in Start. The
 * state lists are read back mostly from those animator parameters, so they reflect the last Update
 * rather than the input at the time of the call. Ground contact and crouching are the exceptions
 * and are queried directly.
 */
#include "fpframework/weapons/WeaponAnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fpframework/input/UInput.h"

namespace Korvane {
namespace {
// Share of the remaining distance to cover this frame: rate 3 at 0.02 s gives 0.06. The upper
// clamp keeps a long frame from overshooting, as 3 at 0.5 s would give 1.5.
float Factor(float rate) { return std::clamp(engine::Time::DeltaTime() * rate, 0.f, 1.f); }
}  // namespace

void WeaponAnimationSystem::Awake() {
    anim = GetGameObject()->GetComponent<engine::Animator>();
    weaponReloadSystem = GetGameObject()->GetComponent<WeaponReloadSystem>();
    // The controller is looked for on the root of the hierarchy, so the weapon must already hang
    // under the player when it awakes.
    characterController =
        GetTransform()->Root()->GetGameObject()->GetComponent<engine::CharacterController>();
    playerStates.clear();
}

void WeaponAnimationSystem::Start() { def = GetTransform()->LocalPosition(); }

bool WeaponAnimationSystem::AnyDirectionMove() const {
    float sum = std::fabs(UInput::GetAxis("Vertical")) + std::fabs(UInput::GetAxis("Horizontal"));
    return std::clamp(sum, 0.f, 1.f) > 0.f;
}

bool WeaponAnimationSystem::Grounded() const {
    // With no controller the weapon counts as airborne: it is lifted and reports InAir.
    engine::CharacterController* c = characterController.Get();
    return c && c->IsGrounded();
}

void WeaponAnimationSystem::Update() {
    engine::Animator* a = anim.Get();
    WeaponReloadSystem* reload = weaponReloadSystem.Get();
    if (a) {
        if (AnyDirectionMove()) {
            bool forwardRun = UInput::GetButton("Run") && UInput::GetAxis("Horizontal") == 0.f &&
                              UInput::GetAxis("Vertical") > 0.f;
            a->SetInteger("Movement", forwardRun ? 2 : 1);
        } else if (!UInput::GetButton("Fire") && !UInput::GetButton("Jump")) {
            a->SetInteger("Movement", 0);
        }  // firing or jumping in place keeps the last movement

        int bullets = reload ? reload->bulletCount : 0;
        // Values are -1 for no shot, 1 for the frame of the press, 2 while held and 0 for a press
        // on an empty magazine. The press is tested before the hold because the button also counts
        // as held in that frame.
        int fire = -1;
        if (UInput::GetButtonDown("Fire") && bullets > 0)
            fire = 1;
        else if (UInput::GetButton("Fire") && bullets > 0)
            fire = 2;
        else if (UInput::GetButtonDown("Fire") && bullets <= 0)
            fire = 0;
        a->SetInteger("Fire", fire);

        if (UInput::GetButtonDown("Sight"))
            a->SetBool("Sight", true);
        else if (UInput::GetButtonUp("Sight"))
            a->SetBool("Sight", false);

        // Reload is 0 when started from an empty magazine, 1 from a partly used one and -1 for
        // none. A press on a full magazine starts nothing, and -1 is not written while a reload is
        // still running.
        if (reload && reload->clipCount > 0) {
            bool pressed = UInput::GetButtonDown("Reload");
            if (pressed && bullets == 0)
                a->SetInteger("Reload", 0);
            else if (pressed && bullets > 0 && bullets < reload->maxBulletCount)
                a->SetInteger("Reload", 1);
            else if (!reload->isReloading)
                a->SetInteger("Reload", -1);
        }
    }
    // The order matters: both steps write the local position, and the jump step builds on the
    // height the sway step has just set.
    if (useSway) RotationSwayProcessing(GetTransform());
    JumpSwayProcessing(GetTransform());
}

void WeaponAnimationSystem::RotationSwayProcessing(engine::Transform* weapon) {
    float mouseX = UInput::GetAxis("Mouse X"), mouseY = UInput::GetAxis("Mouse Y");
    // The offset opposes the mouse and is capped: with amount 0.02 and maxAmount 0.03, a mouse
    // movement of 1 gives -0.02 and one of 2 gives -0.03 instead of -0.04.
    float x = std::clamp(-(mouseX * amount), -maxAmount, maxAmount);
    float y = std::clamp(-(mouseY * amount), -maxAmount, maxAmount);
    glm::vec3 target{def.x + x, def.y + y, def.z};
    weapon->SetLocalPosition(glm::mix(weapon->LocalPosition(), target, Factor(smooth)));
    glm::quat q = weapon->LocalRotation();
    // The quaternion's x and z read as degrees: the tilt leans on the current rotation's parts.
    glm::quat goal =
        engine::Transform::EulerToQuat({mouseY * tiltAngle + q.x, staticY, mouseX * tiltAngle + q.z});
    weapon->SetLocalRotation(glm::normalize(glm::slerp(q, goal, Factor(smoothRotation))));
}

void WeaponAnimationSystem::JumpSwayProcessing(engine::Transform* weapon) {
    glm::vec3 p = weapon->LocalPosition();
    if (Grounded())
        p.y += (def.y - p.y) * Factor(smoothLand);
    else
        p.y += maxYPosJump * Factor(smoothJump);  // no ceiling while airborne
    weapon->SetLocalPosition(p);
}

void WeaponAnimationSystem::PutAway() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("TakeOut");
}

// The order of the pushes is part of the contract, because SpreadSystem compares whole lists:
// aiming while standing crouched gives {Idle, Sight, Crouch}. Without an animator the movement
// counts as Idle.
std::vector<PlayerState> WeaponAnimationSystem::States(bool withReload) {
    playerStates.clear();
    engine::Animator* a = anim.Get();
    int movement = a ? a->GetInteger("Movement") : 0;
    if (movement == 2)
        playerStates.push_back(PlayerState::Run);
    else if (movement == 1)
        playerStates.push_back(PlayerState::Walk);
    else if (movement == 0)
        playerStates.push_back(PlayerState::Idle);
    if (a && a->GetInteger("Fire") >= 0) playerStates.push_back(PlayerState::Fire);
    if (withReload && a && a->GetInteger("Reload") >= 0) playerStates.push_back(PlayerState::Reload);
    if (a && a->GetBool("Sight")) playerStates.push_back(PlayerState::Sight);
    if (!Grounded()) playerStates.push_back(PlayerState::InAir);
    if (UInput::GetButton("Crouch")) playerStates.push_back(PlayerState::Crouch);
    return playerStates;
}

std::vector<PlayerState> WeaponAnimationSystem::ActiveState() { return States(false); }
std::vector<PlayerState> WeaponAnimationSystem::FullActiveState() { return States(true); }

}  // namespace Korvane
