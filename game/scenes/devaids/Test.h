// Test: the ragdoll fall-and-stand-up test; at start the figure drops with its puppet, which
// lets go after 1 s; FeiRagDoll plays the same fall with clips only.
#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class ClipPlayer;
class RagdollPuppet;
}  // namespace engine

class Test : public engine::Component {
public:
    engine::Ref<engine::Transform> AnimTrans;
    engine::Ref<engine::RagdollPuppet> Puppet;
    engine::Ref<engine::ClipPlayer> m_Animation;

    static constexpr float kFade = 0.3f;

    void FeiRagDoll();
    engine::Routine RagStandUp();
    engine::Routine ShuaiLuo();
    engine::Routine StandUp();

protected:
    void Start() override { RagDoll(); }

private:
    void RagDoll();
    void Drop();
    void CrossFade(const char* clip);
};
