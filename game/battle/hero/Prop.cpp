/*
 * Turns a sphere around the prop, or one touched collider, into hits, stuns and slows on zombies.
 * The way from collider to zombie runs through a ColliderTriggle link on the collider's object,
 * and a collider that leads to no zombie is skipped. Area effects first gather the overlapping
 * colliders, keep those tagged LeftFoot and then act on them one by one. The remaining helpers
 * read a skill's row and level and play the burst, shake and sound of an explosion.
 */
#include "battle/hero/Prop.h"

#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioMananger.h"
#include "foundation/GameLayers.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/Tag.h"

namespace {
constexpr float kStunRadius = 120.f;

// The zombie a collider leads to; with `addLink`, a collider without the link gets one.
ZombiesBasic* ZombieOf(engine::Collider* c, bool addLink, bool* hadLink = nullptr) {
    if (!c) return nullptr;
    auto* link = c->GetGameObject()->GetComponent<ColliderTriggle>();
    // Recorded before a link may be added, so the caller can tell an existing link from a new one.
    if (hadLink) *hadLink = link != nullptr;
    if (!link && addLink) link = c->GetGameObject()->AddComponent<ColliderTriggle>();
    return link ? link->GetReHit() : nullptr;
}
}  // namespace

bool Prop::CompareThisTag(const std::string& tag) const { return tag == Tag::LeftFoot; }

bool Prop::GetIsDoubleMoney() const {
    // Without a MediumManager the money is not doubled.
    auto* medium = MediumManager::Instance();
    return medium && medium->IsDoubleMoney;
}

void Prop::SetHit(float damage, float range) {
    const auto found = engine::Physics::OverlapSphere(
        GetTransform()->Position(), range, GameLayers::LeftFootMask, engine::QueryTriggers::Collide);
    // Collected first: a hit may switch a dead zombie off and so change the world.
    std::vector<engine::Ref<engine::Collider>> colliders(found.begin(), found.end());
    for (auto& ref : colliders) {
        engine::Collider* c = ref.Get();
        // The Ref is read again on each pass, because an earlier hit in this loop may have removed
        // the collider.
        if (!c || !CompareThisTag(c->GetGameObject()->Tag())) continue;
        SetHitInfo(c, c->GetGameObject()->Tag(), damage);
    }
}

// Deals one hit through a collider, adding the link if the object has none yet.
void Prop::SetHitInfo(engine::Collider* collider, const std::string& tag, float damage) {
    bool hadLink = false;
    ZombiesBasic* zombie = ZombieOf(collider, true, &hadLink);
    if (!zombie) return;
    // A zombie with no health left is skipped, but only when the link was already there; one found
    // through a link just added is hit without this test.
    if (hadLink && !(zombie->GetHp() > 0)) return;
    // The foot collider only serves to find the zombie, so its hit is counted on the middle; other
    // tags pass unchanged.
    const std::string where = tag == Tag::LeftFoot ? Tag::middle : tag;
    zombie->Hit(where, damage, collider->GetTransform()->Position(), GetIsDoubleMoney(), 0.f);
}

void Prop::SetStun(float time) {
    const auto found = engine::Physics::OverlapSphere(
        GetTransform()->Position(), kStunRadius, GameLayers::LeftFootMask, engine::QueryTriggers::Collide);
    // Copied into Refs as in SetHit, so a collider that goes away during the loop reads as null.
    std::vector<engine::Ref<engine::Collider>> colliders(found.begin(), found.end());
    for (auto& ref : colliders)
        if (engine::Collider* c = ref.Get(); c && CompareThisTag(c->GetGameObject()->Tag()))
            StunZombies(c, time);
}

// Unlike SetHitInfo it adds no link, so a collider without one is ignored.
void Prop::StunZombies(engine::Collider* collider, float time) {
    if (ZombiesBasic* zombie = ZombieOf(collider, false))
        zombie->StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType::Sleep, time);
}

void Prop::ReduceMoveSpeed(engine::GameObject* obj, float time) { SetReduceObj(obj, time); }

void Prop::SetReduceObj(engine::GameObject* obj, float time) {
    auto* link = obj ? obj->GetComponent<ColliderTriggle>() : nullptr;
    if (ZombiesBasic* zombie = link ? link->GetReHit() : nullptr)
        zombie->StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType::MinusSpeed, time);
}

// The hit keeps the touched collider's own tag, with no change from foot to middle and no health
// test here. The last parameter is unused.
void Prop::SetFlame(engine::Collider* tt, float damage, float) {
    if (ZombiesBasic* zombie = ZombieOf(tt, false))
        zombie->Hit(tt->GetGameObject()->Tag(), damage, tt->GetTransform()->Position(), GetIsDoubleMoney(),
                    0.f);
}

std::shared_ptr<SkillData> Prop::SkillRow(SkillType type) { return SkillDataManager::GetSkillInfo(type); }

int Prop::SkillLevel(const SkillData& row) {
    const auto& levels = SaveData::Instance()->SkillLevelList;
    // Row IDs count from 1 and the list from 0: with five levels saved, ID 3 reads levels[2],
    // while ID 0 or 6 gives level 0.
    return row.ID >= 1 && row.ID <= static_cast<int>(levels.size()) ? levels[row.ID - 1] : 0;
}

void Prop::PlayBurst() {
    engine::GameObject* burst = BoomParticle.Get();
    if (!burst) return;
    // The burst is a separate object, so it keeps playing after the prop itself is switched off.
    // It is moved before it is activated, so it does not show at its old place.
    burst->GetTransform()->SetPosition(GetTransform()->Position());
    burst->SetActive(true);
    if (auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
}

void Prop::ShakeAndSound(DBMusic music) {
    CharacterControllerr* hero = CharacterControllerr::Instance();
    if (hero) hero->BoomShake(0.5f, 0.5f, 1.f);
    // The sound plays even without a hero, with a null source object.
    if (auto* audio = AudioMananger::GetAudioMananger())
        audio->SoundPlay(music, 1.f, hero ? hero->GetGameObject() : nullptr);
}
