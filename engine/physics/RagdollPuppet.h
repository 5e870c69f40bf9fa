// RagdollPuppet: an active-ragdoll stand-in. While enabled, the rigid bodies under its object
// are simulated; disabled, they are kinematic and follow the pose (their transforms).
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RagdollPuppet : public Component {
public:
    // The bodies under the object, its own included, that the puppet drives.
    int BodyCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSimulated(bool on);
};

}  // namespace engine
