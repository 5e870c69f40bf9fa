// CharacterController: a capsule moved by explicit displacements that slides along what it
// touches, reports which sides touched and calls OnControllerColliderHit for each hit.
#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CharacterController : public Collider {
public:
    // Moves by `motion` (world units) and returns the collision flags of this move.
    int Move(const glm::vec3& motion);
    bool IsGrounded() const { return (flags_ & CollisionBelow) != 0; }
    int Flags() const { return flags_; }
    // Displacement of the last move divided by the time step it happened in.
    const glm::vec3& Velocity() const { return velocity_; }

    float Height() const { return height_; }
    void SetHeight(float h);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    // Surfaces steeper than this (degrees) count as sides, not ground.
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // Gap kept from surfaces so the next move does not start inside them.
    float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w) { skinWidth_ = w; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float height_ = 2.f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.f;
    float skinWidth_ = 0.01f;
    int flags_ = CollisionNone;
    glm::vec3 velocity_{0.f};
};

}  // namespace engine
