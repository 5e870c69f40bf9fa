/*
 * Moves a first-person player, with work split between the frame and the physics step. Update
 * turns the view, crouches, latches the jump button, detects landing and climbs ladders;
 * FixedUpdate reads the movement axes, moves the capsule and advances footsteps and head bob. The
 * two share m_MoveDir, m_Jump, m_Jumping and the ladder state, which the trigger callbacks and a
 * jump off the ladder change. Start has to run first, since it fetches the components and records
 * the standing height, walking speed and camera position that later code returns to.
 */
#include "fpframework/player/FPController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "fpframework/input/UInput.h"
#include "fpframework/weapons/FPInventory.h"

namespace Korvane {

void FPCrouch::Init(engine::Transform* p, engine::CharacterController* controller) {
    player = p;
    characterController = controller;
    // The height at this moment counts as standing height, so Init has to run while the capsule is
    // at full size.
    wasControllerHeight = controller ? controller->Height() : 0;
}

void FPCrouch::ProcessingCrouch() {
    engine::CharacterController* cc = characterController.Get();
    engine::Transform* p = player.Get();
    if (!cc || !p) return;
    isCrouch = UInput::GetButton("Crouch");
    // crouchHeight is a fraction of the standing height: 0.5 on a capsule of 2 gives a target of
    // 1.
    float target = isCrouch ? wasControllerHeight * crouchHeight : wasControllerHeight;
    float last = cc->Height();
    // Limited to 1 so that a long frame lands on the target instead of passing it.
    float t = std::min(std::max(smooth * engine::Time::DeltaTime(), 0.f), 1.f);
    float height = last + (target - last) * t;
    cc->SetHeight(height);
    // The capsule shrinks or grows about its centre; keep the feet where they were.
    p->SetPosition(p->Position() + glm::vec3(0, (height - last) / 2, 0));
}

void FPClimb::Init(engine::Transform* t, engine::Camera* c, engine::CharacterController* controller,
                   engine::AudioSource* source) {
    playerTransform = t;
    camera = c;
    characterController = controller;
    audioSource = source;
    // Keeps the configured interval, because playSoundCycle itself is counted down while climbing.
    wasPlaySoundCycle = playSoundCycle;
    downThreshold = -0.4f;
    climbDirection = glm::vec3(0, 1, 0);
    lateralMove = ladderMovement = glm::vec3(0);
    onLadder = false;
    useLadder = true;
}

void FPClimb::Climbing(engine::Collider* collider) {
    engine::Camera* cam = camera.Get();
    engine::Transform* t = playerTransform.Get();
    engine::CharacterController* cc = characterController.Get();
    if (!cam || !t || !cc) return;
    cameraRotation = cam->GetTransform()->Forward().y;
    if (!onLadder) return;
    float vertical = UInput::GetAxis("Vertical");
    // Looking down past the threshold reverses the climb: Forward().y at -0.4 is about 24 degrees
    // below the horizon, and beyond that pushing forward moves the player down the ladder.
    glm::vec3 up = glm::normalize(climbDirection) * vertical * (cameraRotation > downThreshold ? 1.f : -1.f);
    lateralMove = t->TransformDirection(glm::vec3(UInput::GetAxis("Horizontal"), 0, vertical));
    ladderMovement = up + lateralMove;
    float dt = engine::Time::DeltaTime();
    cc->Move(ladderMovement * speed * dt);
    // Sounds need the axis fully forward. With an interval of 0.5 and frames of 0.02 one plays
    // about every 25 frames; a negative interval turns them off.
    if (vertical == 1 && engine::Time::TimeSinceStart() >= playTime && playSoundCycle >= 0) {
        playSoundCycle -= dt;
        if (playSoundCycle <= 0) {
            FootstepsSoundSystem::Play(surfaceList, collider, audioSource.Get());
            playSoundCycle = wasPlaySoundCycle;
        }
    }
    if (UInput::GetButtonDown("Jump")) {
        onLadder = false;
        // The player is still inside the trigger after jumping off, and OnTriggerStay would put
        // them straight back on; OnTriggerExit allows the ladder again.
        useLadder = false;
    }
}

void FPController::Start() {
    // GetInput overwrites m_WalkSpeed with the crouch speed, so the configured value is kept here
    // to be restored.
    wasWalkSpeed = m_WalkSpeed;
    m_CharacterController = GetComponent<engine::CharacterController>();
    engine::Camera* cam = m_Camera.Get();
    if (cam) m_OriginalCameraPosition = cam->GetTransform()->LocalPosition();
    // A kick without a camera or curve is logged and stays off.
    if (m_UseFovKick) m_FovKick.Setup(cam);
    m_HeadBob.Setup(cam, m_StepInterval);
    m_StepCycle = m_NextStep = 0;
    m_Jumping = false;
    m_AudioSource = GetComponent<engine::AudioSource>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    for (engine::Component* c : GetGameObject()->GetComponents<engine::Component>())
        if (dynamic_cast<IInventoryCallbacks*>(c)) {
            m_PlayerInventory = c;
            break;
        }
    m_MouseLook.Init(GetTransform(), cam ? cam->GetTransform() : nullptr);
    m_FPCrouch.Init(GetTransform(), m_CharacterController.Get());
    m_FPClimb.Init(GetTransform(), m_Camera.Get(), m_CharacterController.Get(), m_AudioSource.Get());
}

void FPController::Update() {
    // FixedUpdate makes the same test, so the lock stops looking as well as moving.
    if (lockMovement) return;
    engine::Camera* cam = m_Camera.Get();
    m_MouseLook.LookRotation(GetTransform(), cam ? cam->GetTransform() : nullptr);
    engine::CharacterController* cc = m_CharacterController.Get();
    if (!cc) return;
    m_FPCrouch.ProcessingCrouch();
    // A press is reported for a single frame and a physics step may not fall in it, so it is held
    // until FixedUpdate uses it. A press in the air therefore waits for the ground.
    if (!m_Jump && !m_FPClimb.OnLadder()) m_Jump = UInput::GetButtonDown("Jump");
    bool grounded = cc->IsGrounded();
    if (!m_PreviouslyGrounded && grounded && !m_FPCrouch.IsCrouch()) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // Walking off an edge leaves the downward sticking speed in m_MoveDir.y; clearing it lets the
    // fall begin from rest. A jump is excluded because its upward speed has to survive.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded && !m_FPClimb.OnLadder()) m_MoveDir.y = 0;
    // Stored after both tests above, which need the value of the frame before.
    m_PreviouslyGrounded = grounded;
    if (m_FPClimb.OnLadder()) {
        // This runs on each ladder frame, so the running kick is stopped before another starts.
        // The new one picks up from the present view. A landing dip in progress stops too.
        StopAllRoutines();
        StartFovKick(!m_IsWalking);
        if (engine::Rigidbody* rb = m_Rigidbody.Get()) {
            rb->SetUseGravity(false);
            rb->SetKinematic(true);
        }
        m_FPClimb.Climbing(m_Collider.Get());
    } else if (engine::Rigidbody* rb = m_Rigidbody.Get()) {
        rb->SetUseGravity(true);
        rb->SetKinematic(true);
    }
}

void FPController::StartFovKick(bool up) {
    if (!m_FovKick.Ready()) return;
    StartRoutine(up ? m_FovKick.FOVKickUp() : m_FovKick.FOVKickDown());
}

void FPController::GetInput(float& speed) {
    bool wasWalking = m_IsWalking;
    float horizontal = UInput::GetAxis("Horizontal");
    float vertical = UInput::GetAxis("Vertical");
    m_IsWalking = !UInput::GetButton("Run");
    m_WalkSpeed = m_FPCrouch.IsCrouch() ? m_FPCrouch.speed : wasWalkSpeed;
    // Running needs the button, no sideways input, no backward input, no crouch and no aiming.
    // m_IsWalking follows the button alone, so it can be false while the walking speed applies.
    bool run = horizontal == 0 && !m_IsWalking && vertical >= 0 && !m_FPCrouch.IsCrouch() &&
               !UInput::GetButton("Sight");
    speed = run ? m_RunSpeed : m_WalkSpeed;
    m_Input = glm::vec2(horizontal, vertical);
    // Both axes at 1 have length 1.41 and would move faster diagonally, so they become 0.71 each.
    // Shorter input is kept, which preserves a half-pushed stick.
    if (glm::dot(m_Input, m_Input) > 1) m_Input = glm::normalize(m_Input);
    fpSpeed = speed;
    engine::CharacterController* cc = m_CharacterController.Get();
    if (m_IsWalking != wasWalking && m_UseFovKick && cc && glm::dot(cc->Velocity(), cc->Velocity()) > 0) {
        StopAllRoutines();
        StartFovKick(!m_IsWalking);
    }
}

void FPController::FixedUpdate() {
    if (lockMovement) return;
    engine::CharacterController* cc = m_CharacterController.Get();
    if (!cc) return;
    float speed = 0;
    GetInput(speed);
    // Climbing has already moved the capsule in Update, so gravity and walking are left out here.
    if (m_FPClimb.OnLadder()) {
        UpdateCameraPosition(speed);
        return;
    }
    engine::Transform* t = GetTransform();
    glm::vec3 desired = t->Forward() * m_Input.y + t->Right() * m_Input.x;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(t->Position(), cc->Radius(), glm::vec3(0, -1, 0), &hit, cc->Height() / 2,
                                    engine::kAllLayers, engine::QueryTriggers::Ignore)) {
        // Removes the part of the movement that points into or out of the ground. Heading (1, 0,
        // 0) up a 45 degree slope with normal (-0.71, 0.71, 0) leaves (0.5, 0.5, 0), normalised to
        // (0.71, 0.71, 0).
        desired -= hit.normal * glm::dot(desired, hit.normal);
        // With no input the vector is zero, and normalising it would give values that are not
        // numbers.
        if (glm::dot(desired, desired) > 0) desired = glm::normalize(desired);
    }
    m_MoveDir.x = desired.x * speed;
    m_MoveDir.z = desired.z * speed;
    float dt = engine::Time::FixedDeltaTime();
    if (cc->IsGrounded()) {
        // A steady downward speed keeps the capsule on the ground over slopes and small steps; a
        // jump replaces it in the same step.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            m_Jump = false;
            m_Jumping = true;
        }
    } else {
        // Gravity changes the velocity here, and the Move below multiplies by the time step again
        // to get a distance.
        m_MoveDir += engine::Physics::Gravity() * m_GravityMultiplier * dt;
    }
    m_CollisionFlags = cc->Move(m_MoveDir * dt);
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void FPController::UpdateCameraPosition(float speed) {
    engine::Camera* cam = m_Camera.Get();
    engine::CharacterController* cc = m_CharacterController.Get();
    if (!m_UseHeadBob || !cam || !cc) return;
    engine::Transform* t = cam->GetTransform();
    float moving = glm::length(cc->Velocity());
    glm::vec3 p;
    // Standing still or in the air, the camera keeps its x and z and takes the resting height less
    // the landing dip, so the dip still plays without a bob.
    if (moving > 0 && cc->IsGrounded()) {
        p = m_HeadBob.DoHeadBob(moving + speed * (m_IsWalking ? 1.f : m_RunstepLenghten),
                                engine::Time::FixedDeltaTime());
        p.y -= m_JumpBob.Offset();
    } else {
        p = t->LocalPosition();
        p.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    t->SetLocalPosition(p);
}

void FPController::ProgressStepCycle(float speed) {
    engine::CharacterController* cc = m_CharacterController.Get();
    // FixedUpdate has checked the controller before calling, so it is used here without a test.
    glm::vec3 v = cc->Velocity();
    if (glm::dot(v, v) > 0 && (m_Input.x != 0 || m_Input.y != 0))
        m_StepCycle += (glm::length(v) + speed * (m_IsWalking ? 1.f : m_RunstepLenghten)) *
                       engine::Time::FixedDeltaTime();
    // Actual and wanted speed both count: at 5 and 5, walking, a step of 0.02 adds 0.2, so an
    // interval of 5 gives a footstep about every 25 steps.
    if (m_StepCycle > m_NextStep) {
        m_NextStep = m_StepCycle + m_StepInterval;
        PlayFootStepAudio();
    }
}

void FPController::PlayFootStepAudio() {
    engine::CharacterController* cc = m_CharacterController.Get();
    if (cc && cc->IsGrounded()) FootstepsSoundSystem::Play(surfaceList, GetTransform(), m_AudioSource.Get());
}

void FPController::PlayJumpSound() {
    if (engine::AudioSource* a = m_AudioSource.Get(); a && m_JumpSound) {
        a->clip = m_JumpSound;
        a->Play();
    }
}

void FPController::PlayLandingSound() {
    if (engine::AudioSource* a = m_AudioSource.Get(); a && m_LandSound) {
        a->clip = m_LandSound;
        a->Play();
    }
    // Puts the next footstep half a unit of the cycle ahead, so that it does not sound on top of
    // the landing.
    m_NextStep = m_StepCycle + 0.5f;
}

void FPController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
    // Contact from below alone is ignored, so standing on a body does not push it, and kinematic
    // bodies do not respond to forces.
    if (m_CollisionFlags == engine::CollisionBelow || !body || body->IsKinematic()) return;
    engine::CharacterController* cc = m_CharacterController.Get();
    if (cc) body->AddForceAtPosition(cc->Velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

void FPController::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->GetGameObject()->CompareTag("Ladder")) return;
    if (m_FPClimb.UseLadder()) {
        if (!m_FPClimb.UseWeapon())
            if (auto* inventory = dynamic_cast<IInventoryCallbacks*>(m_PlayerInventory.Get()))
                inventory->DeactivateWeapon();
        m_Collider = other;
        // Stay repeats while the player is in the trigger, so the state is simply set again; from
        // here Update climbs instead of walking.
        m_FPClimb.SetOnLadder(true);
    }
}

void FPController::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetGameObject()->CompareTag("Ladder")) return;
    m_FPClimb.SetOnLadder(false);
    // Leaving the trigger lifts the block set by jumping off, so the ladder can be taken again on
    // the next entry.
    m_FPClimb.SetUseLadder(true);
    // The weapon comes back out: a switch from no weapon to the selected one.
    if (auto* inventory = dynamic_cast<IInventoryCallbacks*>(m_PlayerInventory.Get()))
        inventory->ActivateLastWeapon();
    m_Collider.Reset();
}

}  // namespace Korvane
