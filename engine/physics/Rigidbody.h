// Rigidbody: moves its object by the physics simulation (or, kinematic, follows the transform and
// pushes others). It carries the first collider on its object; without one it is a point mass.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float m);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // Linear and angular drag: velocity shrinks by 1 / (1 + drag * dt) each step.
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 Position() const;  // the body's centre of the shape in world space

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Push away from `position`, falling off linearly to nothing at `radius` (0: no fall-off); the
    // push point is lowered by `upwardsModifier` so bodies are also thrown up.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Collider* AttachedCollider() const;
    btRigidBody* Body() const { return body_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void Build();   // (re)creates the body for the current collider and settings
    void Remove();  // takes the body out of the world
    void ApplySettings();

    float mass_ = 1.f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    Ref<Collider> collider_;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    bool inWorld_ = false;
};

}  // namespace engine
