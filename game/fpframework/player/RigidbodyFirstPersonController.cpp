/*
 * Drives a rigid body player across two loops. Update turns the view and latches the jump button;
 * FixedUpdate probes the ground, reads the input, pushes the body, and then sets drag, jump or
 * sleep. The ground flag and contact normal written by GroundCheck steer the rest of the step, so
 * the probe comes first. m_Jumping lasts from take-off to the next landing and holds off both
 * sleeping and sticking to the ground.
 */
#include "fpframework/player/RigidbodyFirstPersonController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "fpframework/input/UInput.h"

namespace Korvane {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
constexpr float kGroundedDrag = 5;
constexpr float kSleepSpeed = 1;
// A surface this many degrees from up, or steeper, does not hold a player stepping off a ledge;
// the margin keeps a face built at exactly 85 degrees from reading 84.99999 after rounding.
constexpr float kSteepest = 85 - 0.01f;

// Angle in degrees between a normal and straight up: (0.6, 0.8, 0) gives acos 0.8, about 36.9. The
// clamp keeps rounding from pushing the argument outside the range of acos, and a near-zero vector
// counts as level.
float AngleFromUp(const glm::vec3& n) {
    float len = glm::length(n);
    if (len < 1e-6f) return 0;
    return glm::degrees(std::acos(glm::clamp(n.y / len, -1.f, 1.f)));
}
// Removes the part of v along the normal: (1, 0, 0) against (0.6, 0.8, 0) leaves (0.64, -0.48, 0).
// The normal must not be zero.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    glm::vec3 n = glm::normalize(normal);
    return v - n * glm::dot(v, n);
}
}  // namespace

void RigidbodyFirstPersonController::MovementSettings::UpdateDesiredTargetSpeed(const glm::vec2& input) {
    if (input == glm::vec2(0)) return;
    // Later tests override earlier ones, so forward or backward wins over strafing: with the
    // default speeds, input (1, 1) gives 8 and (1, -1) gives 4.
    if (input.x != 0) CurrentTargetSpeed = StrafeSpeed;
    if (input.y < 0) CurrentTargetSpeed = BackwardSpeed;
    if (input.y > 0) CurrentTargetSpeed = ForwardSpeed;
}

glm::vec3 RigidbodyFirstPersonController::Velocity() const {
    engine::Rigidbody* b = m_RigidBody.Get();
    return b ? b->Velocity() : glm::vec3(0);
}

void RigidbodyFirstPersonController::Start() {
    m_RigidBody = GetComponent<engine::Rigidbody>();
    m_Capsule = GetComponent<engine::CapsuleCollider>();
    if (engine::Camera* c = cam.Get()) mouseLook.Init(GetTransform(), c->GetTransform());
}

void RigidbodyFirstPersonController::Update() {
    RotateView();
    // Held until FixedUpdate clears it, because a press may fall in a frame without a physics
    // step.
    if (UInput::GetButton("Jump") && !m_Jump) m_Jump = true;
}

void RigidbodyFirstPersonController::RotateView() {
    engine::Camera* c = cam.Get();
    if (!c || std::abs(engine::Time::TimeScale()) < kEpsilon) return;
    const float oldYaw = GetTransform()->EulerAngles().y;
    mouseLook.LookRotation(GetTransform(), c->GetTransform());
    engine::Rigidbody* body = m_RigidBody.Get();
    if (body && (m_IsGrounded || advancedSettings.airControl)) {
        // An unturned view leaves the velocity alone: writing it would wake a body put to sleep.
        float turn = GetTransform()->EulerAngles().y - oldYaw;
        // Wrapping needs no special care: a yaw going from 359 to 1 gives -358, which is the same
        // rotation as 2.
        if (turn != 0)
            body->SetVelocity(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * body->Velocity());
    }
}

void RigidbodyFirstPersonController::FixedUpdate() {
    engine::Rigidbody* body = m_RigidBody.Get();
    engine::Camera* c = cam.Get();
    if (!body || !m_Capsule) return;
    GroundCheck();
    // Also refreshes CurrentTargetSpeed, which the push below reads.
    const glm::vec2 input = GetInput();
    if ((std::abs(input.x) > kEpsilon || std::abs(input.y) > kEpsilon) &&
        (advancedSettings.airControl || m_IsGrounded) && c) {
        engine::Transform* ct = c->GetTransform();
        glm::vec3 desired = ct->Forward() * input.y + ct->Right() * input.x;
        desired = ProjectOnPlane(desired, m_GroundContactNormal);
        if (glm::length(desired) > 1e-6f) desired = glm::normalize(desired);
        const float target = movementSettings.CurrentTargetSpeed;
        desired *= target;
        glm::vec3 v = body->Velocity();
        // Squares are compared, so with a target of 8 the push stops once the squared speed
        // reaches 64. Vertical motion counts towards that speed too.
        if (glm::dot(v, v) < target * target)
            body->AddForce(desired * SlopeMultiplier(), engine::ForceMode::Impulse);
    }
    if (m_IsGrounded) {
        body->SetDrag(kGroundedDrag);
        if (m_Jump) {
            body->SetDrag(0);
            glm::vec3 v = body->Velocity();
            // Vertical speed is cleared so that the jump does not depend on whether the body was
            // rising or sinking before it.
            body->SetVelocity({v.x, 0, v.z});
            body->AddForce({0, movementSettings.JumpForce, 0}, engine::ForceMode::Impulse);
            m_Jumping = true;
        } else if (!m_Jumping && std::abs(input.x) < kEpsilon && std::abs(input.y) < kEpsilon &&
                   glm::length(body->Velocity()) < kSleepSpeed) {
            body->Sleep();
        }
    } else {
        body->SetDrag(0);
        if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
    }
    m_Jump = false;
}

// How far the probe sphere travels. Height 180 and radius 30 give 60 plus extra; with no shell
// offset the sphere's own radius adds 30, so its lowest point ends extra beyond half the height,
// measured from the starting position.
float RigidbodyFirstPersonController::CheckReach(float extra) const {
    const engine::CapsuleCollider* capsule = m_Capsule.Get();
    return capsule->Height() / 2 - capsule->Radius() + extra;
}

void RigidbodyFirstPersonController::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    engine::RaycastHit hit;
    const float r = m_Capsule->Radius() * (1 - advancedSettings.shellOffset);
    if (engine::Physics::SphereCast(GetTransform()->Position(), r, {0, -1, 0}, &hit,
                                    CheckReach(advancedSettings.groundCheckDistance), engine::kAllLayers,
                                    engine::QueryTriggers::Ignore)) {
        m_IsGrounded = true;
        m_GroundContactNormal = hit.normal;
    } else {
        m_IsGrounded = false;
        // Without contact the normal is straight up, so air control pushes level and the slope
        // curve is read at 0 degrees.
        m_GroundContactNormal = {0, 1, 0};
    }
    if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

glm::vec2 RigidbodyFirstPersonController::GetInput() {
    glm::vec2 input{UInput::GetAxis("Horizontal"), UInput::GetAxis("Vertical")};
    movementSettings.UpdateDesiredTargetSpeed(input);
    return input;
}

float RigidbodyFirstPersonController::SlopeMultiplier() const {
    return movementSettings.SlopeCurveModifier.Evaluate(AngleFromUp(m_GroundContactNormal));
}

void RigidbodyFirstPersonController::StickToGroundHelper() {
    engine::RaycastHit hit;
    const float r = m_Capsule->Radius() * (1 - advancedSettings.shellOffset);
    if (!engine::Physics::SphereCast(GetTransform()->Position(), r, {0, -1, 0}, &hit,
                                     CheckReach(advancedSettings.stickToGroundHelperDistance),
                                     engine::kAllLayers, engine::QueryTriggers::Ignore))
        return;
    if (std::abs(AngleFromUp(hit.normal)) < kSteepest)
        m_RigidBody->SetVelocity(ProjectOnPlane(m_RigidBody->Velocity(), hit.normal));
}

}  // namespace Korvane
