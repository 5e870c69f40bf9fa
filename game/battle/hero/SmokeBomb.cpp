/*
 * Goes off at the first contact: SetPos pins the bomb, opens the cold area and starts Chill, which
 * closes everything after `Length` seconds. SetReduceZom slows a zombie for that same length.
 */
#include "battle/hero/SmokeBomb.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/SkillData.h"

namespace {
// The cold area's reach around the bomb, whatever the bomb's own scale.
constexpr float kAreaRadius = 150.f;
}  // namespace

void SmokeBomb::Awake() {
    if (!rangeObj && !GetTransform()->Children().empty())
        rangeObj = GetTransform()->Children().front()->GetGameObject();
}

void SmokeBomb::OnCollisionEnter(const engine::Collision&) {
    if (!HaveBoom) SetPos();
}

void SmokeBomb::OnTriggerEnter(engine::Collider*) {
    if (!HaveBoom) SetPos();
}

void SmokeBomb::ReadLength() {
    MySkill = SkillRow(SkillType::SmokeBomb);
    // Without a row, Length keeps its earlier value.
    if (MySkill) Length = SkillData::LevelValue(MySkill->Length, MySkill->FinalLength, SkillLevel(*MySkill));
}

void SmokeBomb::SetPos() {
    // Several contacts can arrive for one landing; only the first counts.
    if (HaveBoom) return;
    HaveBoom = true;
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetFreezeRotation(true);
        // Physics no longer moves the bomb, so the area stays put.
        body->SetKinematic(true);
    }
    // Must come before Chill, which waits for Length.
    ReadLength();
    if (engine::GameObject* area = rangeObj.Get()) {
        if (auto* sphere = area->GetComponent<engine::SphereCollider>()) {
            const glm::vec3 s = area->GetTransform()->LossyScale();
            // The radius is multiplied by the object's largest scale, so it is divided out here:
            // at scale 10 the radius is 15, which reaches 150. The floor avoids dividing by zero.
            sphere->SetRadius(kAreaRadius / std::max({s.x, s.y, s.z, 1e-4f}));
        }
        area->SetActive(true);
    }
    PlayBurst();
    ShakeAndSound(DBMusic::Cold);
    StartRoutine("Chill", Chill());
}

engine::Routine SmokeBomb::Chill() {
    co_await engine::WaitSeconds(Length);
    if (rangeObj) rangeObj->SetActive(false);
    // The burst is a separate object, so switching off the bomb would not stop it.
    if (engine::GameObject* burst = BoomParticle.Get())
        if (auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
    GetGameObject()->SetActive(false);
}

void SmokeBomb::SetReduceZom(engine::GameObject* obj) {
    ReadLength();
    engine::Log::Info(std::to_string(Length));
    ReduceMoveSpeed(obj, Length);
}
