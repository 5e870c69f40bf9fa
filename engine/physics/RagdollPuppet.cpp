/*
 * Switches the bodies in its object's hierarchy between simulated and kinematic on enable and
 * disable, looking them up afresh each time, so bodies added in between are included.
 */
#include "engine/physics/RagdollPuppet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

int RagdollPuppet::BodyCount() const {
    return static_cast<int>(GetGameObject()->GetComponentsInChildren<Rigidbody>(true).size());
}

void RagdollPuppet::SetSimulated(bool on) {
    for (Rigidbody* b : GetGameObject()->GetComponentsInChildren<Rigidbody>(true)) b->SetKinematic(!on);
}

void RagdollPuppet::OnEnable() { SetSimulated(true); }
void RagdollPuppet::OnDisable() { SetSimulated(false); }

}  // namespace engine
