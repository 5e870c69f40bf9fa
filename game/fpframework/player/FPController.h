// FPController: moves the first-person player with a capsule character controller: walking,
// running, jumping and falling, crouching by shrinking the capsule, and climbing ladders.
#pragma once
#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "fpframework/player/CameraFeel.h"
#include "fpframework/player/FootstepsSoundSystem.h"

namespace Korvane {

// Crouch state and its tuning, held by value inside FPController; Init supplies the transform and
// capsule it works on. FPSBody::Update reads IsCrouch to choose the body model's height and the
// animator's crouch flag.
class FPCrouch {
public:
    float speed = 0;
    float smooth = 0;
    float crouchHeight = 0;

    void Init(engine::Transform* player, engine::CharacterController* controller);
    void ProcessingCrouch();
    bool IsCrouch() const { return isCrouch; }
    // Sets the flag alone and leaves the capsule's height as it is. The visible body still reacts,
    // because FPSBody::Update takes its pose height from this flag.
    void SetIsCrouch(bool v) { isCrouch = v; }

private:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::CharacterController> characterController;
    float wasControllerHeight = 0;
    bool isCrouch = false;
};

// Ladder state and settings, with a sound list kept apart from the controller's footstep list.
// onLadder and useLadder are separate flags: a new object is off the ladder but has ladder use
// switched on.
class FPClimb {
public:
    float speed = 0;
    float playSoundCycle = 0;
    float playTime = 0;
    bool useWeapon = false;
    std::vector<FootstepParam> surfaceList;  // ladder sounds

    void Init(engine::Transform* playerTransform, engine::Camera* camera,
              engine::CharacterController* controller, engine::AudioSource* audioSource);
    void Climbing(engine::Collider* collider);
    bool OnLadder() const { return onLadder; }
    void SetOnLadder(bool v) { onLadder = v; }
    bool UseLadder() const { return useLadder; }
    void SetUseLadder(bool v) { useLadder = v; }
    bool UseWeapon() const { return useWeapon; }
    std::vector<FootstepParam>& SurfaceList() { return surfaceList; }
    float PlaySoundCycle() const { return playSoundCycle; }

private:
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::AudioSource> audioSource;
    float cameraRotation = 0;
    float wasPlaySoundCycle = 0;
    float downThreshold = -0.4f;
    bool onLadder = false;
    bool useLadder = true;
    glm::vec3 climbDirection{0, 1, 0};
    glm::vec3 lateralMove{0};
    glm::vec3 ladderMovement{0};
};

// Holds the crouch, climb and mouse-look objects as plain members, so pointers or references to
// them last only as long as this component. FPTilts keeps such a pointer to m_MouseLook, and
// FPSBody reaches the crouch state through this class.
class FPController : public engine::Component, public engine::PhysicsListener {
public:
    bool m_IsWalking = true;
    float m_WalkSpeed = 0;
    float m_RunSpeed = 0;
    float m_RunstepLenghten = 0;
    float m_JumpSpeed = 0;
    float m_StickToGroundForce = 0;
    float m_GravityMultiplier = 0;
    bool m_UseFovKick = false;
    bool m_UseHeadBob = false;
    float m_StepInterval = 0;
    std::shared_ptr<engine::AudioClip> m_JumpSound, m_LandSound;
    engine::Ref<engine::Camera> m_Camera;
    NGMouseLook m_MouseLook;
    NGFOVKick m_FovKick;
    NGCurveControlledBob m_HeadBob;
    NGLerpControlledBob m_JumpBob;
    bool lockMovement = false;
    std::vector<FootstepParam> surfaceList;  // footsteps by surface

    // Compares fpSpeed with the configured speed exactly and does not consult m_IsWalking. With
    // m_WalkSpeed 5 and m_RunSpeed 10, an fpSpeed of 10 gives walking false and running true,
    // while 7 makes both false. If the two settings are equal, both can be true together.
    bool IsWalking() const { return fpSpeed == m_WalkSpeed; }
    bool IsRunning() const { return fpSpeed == m_RunSpeed; }
    engine::Camera* Camera() const { return m_Camera.Get(); }
    // FPTilts copies the camera once in its Start, so a camera set after that changes what
    // Camera() returns but not which camera leans.
    void SetCamera(engine::Camera* c) { m_Camera = c; }
    engine::CharacterController* FPCharacterController() const { return m_CharacterController.Get(); }
    bool LockMovement() const { return lockMovement; }
    void SetLockMovement(bool v) { lockMovement = v; }
    FPCrouch& GetFPCrouch() { return m_FPCrouch; }
    // The return type needs its Korvane:: prefix because inside this class the plain name FPClimb
    // means this method. Access is read-only here; GetFPClimb is the one to use for changes.
    const Korvane::FPClimb& FPClimb() const { return m_FPClimb; }
    Korvane::FPClimb& GetFPClimb() { return m_FPClimb; }
    NGMouseLook& MouseLook() { return m_MouseLook; }
    std::vector<FootstepParam>& SurfaceList() { return surfaceList; }
    // Takes the list by value and moves it in, so passing a temporary avoids a copy of the
    // entries. Pointers that FootstepsSoundSystem::Matching returned into the former list must not
    // be used afterwards.
    void SetSurfaceList(std::vector<FootstepParam> list) { surfaceList = std::move(list); }
    float FPSpeed() const { return fpSpeed; }
    const glm::vec3& MoveDir() const { return m_MoveDir; }
    bool Jumping() const { return m_Jumping; }

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void GetInput(float& speed);
    void ProgressStepCycle(float speed);
    void UpdateCameraPosition(float speed);
    void StartFovKick(bool up);
    void PlayFootStepAudio();
    void PlayJumpSound();
    void PlayLandingSound();

    FPCrouch m_FPCrouch;
    Korvane::FPClimb m_FPClimb;
    float fpSpeed = 0;
    bool m_Jump = false;
    float wasWalkSpeed = 0;
    glm::vec2 m_Input{0};
    glm::vec3 m_MoveDir{0};
    engine::Ref<engine::CharacterController> m_CharacterController;
    int m_CollisionFlags = 0;
    bool m_PreviouslyGrounded = false;
    glm::vec3 m_OriginalCameraPosition{0};
    float m_StepCycle = 0, m_NextStep = 0;
    bool m_Jumping = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Component> m_PlayerInventory;  // its IInventoryCallbacks
};

}  // namespace Korvane
