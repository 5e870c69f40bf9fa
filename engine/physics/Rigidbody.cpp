/*
 * Wraps one Bullet rigid body and rebuilds it when its mass or kinematic state changes. Enabling
 * runs Build, which takes over a collider of the object, makes the body at that shape's pose and
 * adds it to PhysicsWorld. The other settings reach the existing body through ApplySettings.
 * Disabling takes the body out of the world and hands the collider back, but keeps body_, so the
 * next Build can still read its velocities.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Bullet's damping keeps (1 - d)^dt of the velocity per second; ours keeps 1 / (1 + drag * dt) per
// step, so convert at the fixed step length.
float ToDamping(float drag) {
    if (drag <= 0) return 0.f;
    // With a step of 0.02, say, drag 1 keeps 1 / 1.02 = 0.980 per step, which over 50 steps is
    // 0.372 per second, so the damping is 0.628.
    float keep = 1.f / (1.f + drag * kFixedStep);
    return std::clamp(1.f - std::pow(keep, 1.f / kFixedStep), 0.f, 1.f);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (inWorld_)
        if (auto* w = World::Get().FindService<PhysicsWorld>()) w->RemoveBody(this);
    if (Collider* c = collider_.Get()) c->body_.Reset();
}

Collider* Rigidbody::AttachedCollider() const { return collider_.Get(); }

void Rigidbody::OnEnable() { Build(); }

void Rigidbody::OnDisable() {
    Remove();
    if (Collider* c = collider_.Get()) {
        // Both links are cleared before the collider is registered on its own, so neither side
        // still counts it as carried by this body.
        collider_.Reset();
        c->body_.Reset();
        if (c->IsActiveAndEnabled()) PhysicsWorld::Get().AddCollider(c);
    }
}

void Rigidbody::Remove() {
    if (inWorld_)
        if (auto* w = World::Get().FindService<PhysicsWorld>()) w->RemoveBody(this);
    inWorld_ = false;
}

void Rigidbody::Build() {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Read before body_ is replaced below, so a rebuild in mid-motion does not stop a simulated
    // body.
    glm::vec3 velocity{0.f}, angular{0.f};
    if (body_) {
        velocity = ToGlm(body_->getLinearVelocity());
        angular = ToGlm(body_->getAngularVelocity());
    }
    Remove();
    if (!collider_) {
        // Takes the first enabled collider no other body carries. One registered on its own is
        // taken out first, so it is not in the world twice.
        for (Collider* c : GetGameObject()->GetComponents<Collider>())
            if (c->Enabled() && !c->body_) {
                if (c->registered_) world.RemoveCollider(c);
                collider_ = c;
                c->body_ = this;
                break;
            }
    }
    Collider* c = collider_.Get();
    btCollisionShape* shape;
    if (c) {
        shape = c->Shape();
    } else {
        if (!emptyShape_) emptyShape_ = std::make_unique<btSphereShape>(0.0001f);
        shape = emptyShape_.get();
    }
    // Bullet treats mass 0 as immovable, which suits a kinematic body; the floor keeps a simulated
    // one with mass 0 movable.
    float mass = kinematic_ ? 0.f : std::max(mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (c)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(c);
    if (!c) body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c) c->ApplyFlags();
    if (kinematic_) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setLinearVelocity(ToBt(velocity));
        body_->setAngularVelocity(ToBt(angular));
    }
    glm::mat4 pose = c ? c->ShapeToWorld() : glm::mat4(1.f);
    if (!c) {
        Transform* t = GetTransform();
        body_->setWorldTransform(ToBt(t->Position(), t->Rotation()));
    } else {
        btTransform bt;
        bt.setFromOpenGLMatrix(&pose[0][0]);
        body_->setWorldTransform(bt);
    }
    // Bullet takes a kinematic body's velocity from the change between these two poses; left at
    // the identity, the first step would see a jump from the origin.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    world.AddBody(this);
    inWorld_ = true;
    // Comes after AddBody because Bullet gives a body the world's gravity as it is added, unless
    // its flags forbid it.
    ApplySettings();
}

void Rigidbody::ApplySettings() {
    if (!body_) return;
    body_->setDamping(ToDamping(drag_), ToDamping(angularDrag_));
    body_->setAngularFactor(freezeRotation_ ? 0.f : 1.f);
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (!kinematic_) body_->setGravity(ToBt(PhysicsWorld::Get().Gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetMass(float m) {
    mass_ = m;
    // Out of the world only the field changes; the next enable builds with it.
    if (inWorld_) Build();
}
void Rigidbody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (inWorld_) Build();
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    ApplySettings();
}
void Rigidbody::SetDrag(float d) {
    drag_ = std::max(0.f, d);
    ApplySettings();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.f, d);
    ApplySettings();
}
void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    ApplySettings();
    // A zero angular factor only stops new spin from being added, so the spin it already has is
    // cleared here.
    if (on && body_) body_->setAngularVelocity(btVector3(0, 0, 0));
}

glm::vec3 Rigidbody::Velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.f); }
void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!body_ || kinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body even if it has a velocity, so it is woken.
    body_->activate(true);
}
glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!body_ || kinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}
glm::vec3 Rigidbody::Position() const {
    return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(position) - body_->getWorldTransform().getOrigin();
    // The same floor as in Build, so Bullet's division by mass cancels it: a VelocityChange of 3
    // on mass 4 is an impulse of 12, which adds 3 to the speed.
    float mass = std::max(mass_, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * mass, rel);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_) return;
    // Applied at the body's own centre, the lever arm is zero and no spin results.
    AddForceAtPosition(force, ToGlm(body_->getWorldTransform().getOrigin()), mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(t);
    else
        body_->applyTorqueImpulse(t);
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || kinematic_) return;
    glm::vec3 at = Position();
    float d = glm::length(at - position);
    if (radius > 0 && d > radius) return;
    float scale = radius > 0 ? 1.f - d / radius : 1.f;
    // Only the direction uses the lowered point; the fall-off keeps the true distance. For a body
    // 3 to the side, radius 10, force 100 and modifier 4, the scale is 0.7 and the direction (0.6,
    // 0.8, 0), giving (42, 56, 0).
    glm::vec3 from = position - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = at - from;
    float len = glm::length(dir);
    // A body right at the push point has no direction of its own and goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    AddForce(dir * force * scale, mode);
}

void Rigidbody::Sleep() {
    if (!body_ || kinematic_) return;
    // Cleared so that the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}
bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
