/*
 * The first contact pins the bomb where it landed and starts a coroutine that deals area damage at
 * intervals, then switches the object off. Both physics callbacks lead to SetPos, where HaveBoom
 * lets a single call through. SetPos fills Damage, Length and Cd before it starts Burn, because
 * the coroutine reads them as it runs.
 */
#include "battle/hero/FireBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/SkillData.h"

namespace {
constexpr float kRadius = 80.f;
// The burn's clock advances this much per frame, whatever the frame's length.
constexpr float kFrameStep = 0.02f;
constexpr float kBurstScale = 70.f;
}  // namespace

void FireBomb::OnCollisionEnter(const engine::Collision&) {
    if (!HaveBoom) SetPos();
}

void FireBomb::OnTriggerEnter(engine::Collider* other) {
    engine::Log::Info("碰到东西了 trigger" + (other ? other->GetGameObject()->Name() : std::string()));
    if (!HaveBoom) SetPos();
}

void FireBomb::SetPos() {
    if (HaveBoom) return;
    HaveBoom = true;
    // A kinematic body is no longer moved by gravity or impacts, so the fire stays put.
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetFreezeRotation(true);
        body->SetKinematic(true);
    }
    // Without a skill row, Damage, Length and Cd keep the values they had.
    MySkill = SkillRow(SkillType::FireBomb);
    if (MySkill) {
        const int level = SkillLevel(*MySkill);
        Damage = SkillData::LevelValue(MySkill->Hurt, MySkill->FinalHurt, level);
        Length = SkillData::LevelValue(MySkill->Length, MySkill->FinalLength, level);
        Cd = SkillData::LevelValue(MySkill->IntervalTime, MySkill->FinalTime, level);
    }
    StartRoutine("Burn", Burn());
    if (engine::GameObject* burst = BoomParticle.Get()) {
        burst->GetTransform()->SetPosition(GetTransform()->Position());
        // Zeroed before activation, so the burst grows from nothing to its full scale in 0.2 s.
        burst->GetTransform()->SetLocalScale(glm::vec3(0.f));
        burst->SetActive(true);
        if (auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
        engine::Tweens::Scale(burst->GetTransform(), glm::vec3(kBurstScale), 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(burst);
    }
    ShakeAndSound(DBMusic::FlameBomb);
}

engine::Routine FireBomb::Burn() {
    float elapsed = 0, sinceTick = 0;
    for (;;) {
        // Tested before the end check, so a hit due on the last frame still lands. With a positive
        // Cd the first hit comes one interval after landing.
        if (sinceTick >= Cd) {
            SetHit(Damage, kRadius);
            sinceTick = 0;
        }
        if (elapsed >= Length) {
            if (engine::GameObject* burst = BoomParticle.Get())
                if (auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
            GetGameObject()->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
        // At 60 frames a second this clock gains 1.2 per real second: a Length of 6 takes about
        // 300 frames, or 5 s.
        elapsed += kFrameStep;
        sinceTick += kFrameStep;
    }
}
