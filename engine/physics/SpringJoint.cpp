/*
 * Each enabled joint is registered with the physics world, whose ApplyForces calls turn the gap
 * between the two anchors into a force along the line joining them. Between the two distance
 * limits no force acts.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SpringJoint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }

void SpringJoint::OnDisable() {
    if (auto* w = World::Get().FindService<PhysicsWorld>()) w->RemoveJoint(this);
}

void SpringJoint::ApplyForces(float dt) {
    Rigidbody* other = connected_.Get();
    if (!other || !IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    Rigidbody* own = GetGameObject()->GetComponent<Rigidbody>();
    glm::vec3 a = GetTransform()->TransformPoint(anchor);
    glm::vec3 b = other->GetTransform()->TransformPoint(connectedAnchor);
    glm::vec3 d = a - b;
    float len = glm::length(d);
    // Coincident anchors give no direction, and dividing by this length would yield NaN.
    if (len < 1e-6f) return;
    glm::vec3 axis = d / len;
    float stretch = 0.f;
    if (len > maxDistance)
        stretch = len - maxDistance;
    else if (len < minDistance)
        stretch = len - minDistance;
    // The dot product below is positive when the bodies separate, so damping then adds to the
    // pull. With spring 10, maxDistance 2 and length 3, the spring part is 10.
    glm::vec3 va = own ? own->Velocity() : glm::vec3(0.f);
    float closing = glm::dot(va - other->Velocity(), axis);
    float magnitude = spring * stretch + (stretch != 0.f ? damper * closing : 0.f);
    if (magnitude == 0.f) return;
    other->AddForceAtPosition(axis * magnitude, b, ForceMode::Force);
    if (own && !own->IsKinematic()) own->AddForceAtPosition(-axis * magnitude, a, ForceMode::Force);
}

}  // namespace engine
