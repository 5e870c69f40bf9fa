// RigidbodyFirstPersonController: a physics-driven player. It pushes a rigid body with a capsule by
// impulses towards a target speed, scaled by the ground's slope, jumps by an upward impulse and
// sleeps the body at rest; the view turns with the framework's mouse look.
#pragma once
#include <glm/glm.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "fpframework/player/CameraFeel.h"
#include "fpframework/player/NGHeadBob.h"

namespace Korvane {

class RigidbodyFirstPersonController : public engine::Component, public IHeadBobSource {
public:
    class MovementSettings {
    public:
        float ForwardSpeed = 8;
        float BackwardSpeed = 4;
        float StrafeSpeed = 4;
        float RunMultiplier = 2;
        engine::KeyCode RunKey = engine::KeyCode::LeftShift;
        float JumpForce = 30;
        engine::AnimationCurve SlopeCurveModifier{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}};
        float CurrentTargetSpeed = 8;
        void UpdateDesiredTargetSpeed(const glm::vec2& input);
    };
    struct AdvancedSettings {
        float groundCheckDistance = 0.01f;
        float stickToGroundHelperDistance = 0.5f;
        bool airControl = false;
        float shellOffset = 0;
    };

    engine::Ref<engine::Camera> cam;
    MovementSettings movementSettings;
    NGMouseLook mouseLook;
    AdvancedSettings advancedSettings;

    glm::vec3 Velocity() const override;
    bool Grounded() const override { return m_IsGrounded; }
    bool Jumping() const { return m_Jumping; }
    bool Running() const { return false; }
    const glm::vec3& GroundContactNormal() const { return m_GroundContactNormal; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void RotateView();
    void GroundCheck();
    glm::vec2 GetInput();
    float SlopeMultiplier() const;
    void StickToGroundHelper();
    float CheckReach(float extra) const;

    engine::Ref<engine::Rigidbody> m_RigidBody;
    engine::Ref<engine::CapsuleCollider> m_Capsule;
    glm::vec3 m_GroundContactNormal{0, 1, 0};
    bool m_Jump = false;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    bool m_IsGrounded = false;
};

}  // namespace Korvane
