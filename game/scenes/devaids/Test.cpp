/*
 * Plays two versions of a fall, both moving this holder object with the same tweens while the
 * figure below it animates. The start-up version switches the puppet off after a wait. The button
 * version switches the nav agent off, then passes through a chain of routines that switches it on
 * again and ends in the same stand-up clip.
 */
#include "scenes/devaids/Test.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/tween/Tweens.h"

namespace {
engine::NavMeshAgent* AgentOf(engine::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<engine::NavMeshAgent>() : nullptr;
}
}  // namespace

void Test::CrossFade(const char* clip) {
    if (engine::ClipPlayer* a = m_Animation.Get()) a->CrossFade(clip, kFade);
}

// The y move ends at 0.2 + 0.7 = 0.9 s and the z move at 0.8 s, both before RagStandUp's wait of 1
// s is over.
void Test::Drop() {
    engine::Transform* t = GetTransform();
    engine::Tweens::LocalMoveY(t, 0.f, 0.7f).SetDelay(0.2f).SetEase(engine::Ease::InQuad).SetTarget(t);
    engine::Tweens::LocalMoveZ(t, 0.f, 0.7f).SetDelay(0.1f).SetEase(engine::Ease::Linear).SetTarget(t);
}

void Test::RagDoll() {
    if (engine::Transform* a = AnimTrans.Get())
        m_Animation = a->GetGameObject()->GetComponent<engine::ClipPlayer>();
    Drop();
    StartRoutine("RagStandUp", RagStandUp());
}

engine::Routine Test::RagStandUp() {
    co_await engine::WaitSeconds(1.0);
    if (engine::RagdollPuppet* p = Puppet.Get()) p->SetEnabled(false);
    CrossFade("Shuailuopaqi_2");
}

void Test::FeiRagDoll() {
    engine::Transform* a = AnimTrans.Get();
    if (a) m_Animation = a->GetGameObject()->GetComponent<engine::ClipPlayer>();
    if (engine::ClipPlayer* anim = m_Animation.Get()) anim->Play("Jump_1");
    // An active agent could hold the figure on the mesh while its parent is being moved; StandUp
    // enables it again.
    if (engine::NavMeshAgent* agent = AgentOf(a)) agent->SetEnabled(false);
    Drop();
    StartRoutine("ShuaiLuo", ShuaiLuo());
}

engine::Routine Test::ShuaiLuo() {
    co_await engine::WaitSeconds(0.35);
    CrossFade("Shuailuo_1");
    StartRoutine("StandUp", StandUp());
}

engine::Routine Test::StandUp() {
    CrossFade("Shuai_1");
    co_await engine::WaitSeconds(0.4);
    if (engine::NavMeshAgent* agent = AgentOf(AnimTrans.Get())) agent->SetEnabled(true);
    CrossFade("Shuailuo_1");
    // Waits until the clip is 90 percent through. A missing player or state also ends the wait, so
    // the routine cannot hang on it.
    co_await engine::WaitUntil([this] {
        engine::ClipPlayer* a = m_Animation.Get();
        engine::ClipState* s = a ? a->State("Shuailuo_1") : nullptr;
        return !s || s->NormalizedTime() >= 0.9f;
    });
    CrossFade("Shuailuopaqi_2");
}
