// SpringJoint: pulls its own body (when not kinematic) and the connected body together once
// their anchors are further apart than the maximum distance, with damping along the axis.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;

class SpringJoint : public Component {
public:
    Rigidbody* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body) { connected_ = body; }
    // Anchor in this object's local space; connected anchor in the connected object's.
    glm::vec3 anchor{0.f};
    glm::vec3 connectedAnchor{0.f};
    float spring = 10.f;
    float damper = 0.2f;
    float minDistance = 0.f;
    float maxDistance = 0.f;

    // Applies the spring force for one step; called by the physics world.
    void ApplyForces(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Rigidbody> connected_;
};

}  // namespace engine
