/*
 * Hands out places to attacking zombies and matches places with zombies that wait for one. Near
 * and ranged places are given in rotation without looking at their use flags, which
 * GetSetAttackPoint and SetLongPoint set separately. Zombies queue through ShotStateZombiessAdd,
 * and AllocationAttackPoint gives a place to the nearest shouting one of the wanted attack type,
 * then takes it off the queue. Born points have their own flags, set by index.
 */
#include "battle/zombies/HeroMananger.h"

#include <glm/geometric.hpp>

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/ZombiesData.h"

namespace {
// Starting distance of both nearest searches, so anything farther away is not chosen.
constexpr float kFarthest = 10000.f;
}

void HeroMananger::Awake() {
    _HeroMananger = this;
    pointindex = 0;
    LongAttackIndex = 0;
    ShotSatateZombies.clear();
}

void HeroMananger::OnDestroy() {
    ShotSatateZombies.clear();
    AttackPointDic.clear();
    longAttackPoint.clear();
}

engine::Transform* HeroMananger::LoadActionPoint() {
    if (AttackPointDic.empty()) return nullptr;
    // Wrapped before the read, so the index also stays valid if the list has shrunk. Three slots
    // come out as 0, 1, 2, 0.
    if (pointindex >= static_cast<int>(AttackPointDic.size())) pointindex = 0;
    return AttackPointDic[pointindex++].Transform.Get();
}

engine::Transform* HeroMananger::LoadLongActionPoint() {
    if (longAttackPoint.empty()) return nullptr;
    if (LongAttackIndex >= static_cast<int>(longAttackPoint.size())) LongAttackIndex = 0;
    return longAttackPoint[LongAttackIndex++].Transform.Get();
}

bool HeroMananger::GetPointIsUse(engine::Transform* t) const {
    for (const auto& p : AttackPointDic)
        if (p.Transform == t) return p.IsUse;
    return false;
}

bool HeroMananger::GetLoadLongPointIsUse(engine::Transform* t) const {
    for (const auto& p : longAttackPoint)
        if (p.Transform == t) return p.IsUse;
    return false;
}

engine::Transform* HeroMananger::GetSetAttackPoint(bool use, engine::Transform* t) {
    // Without a transform this is only a random pick: `use` is ignored and no slot is marked.
    if (!t) {
        if (AttackPointDic.empty()) return nullptr;
        int i = engine::Random::RangeExclusive(0, static_cast<int>(AttackPointDic.size()));
        return AttackPointDic[i].Transform.Get();
    }
    for (auto& p : AttackPointDic)
        if (p.Transform == t) {
            p.IsUse = use;
            break;
        }
    if (!use) AllocationAttackPoint(t, ::AttackType::Near);
    return nullptr;
}

void HeroMananger::SetLongPoint(engine::Transform* t, bool use) {
    for (auto& p : longAttackPoint)
        if (p.Transform == t) p.IsUse = use;
    AllocationAttackPoint(t, ::AttackType::Long);
}

void HeroMananger::AllocationAttackPoint(engine::Transform* t, ::AttackType type) {
    if (!isAccomplish || !t) return;
    ZombiesBasic* best = nullptr;
    size_t bestIndex = 0;
    float bestDistance = kFarthest;
    for (size_t i = 0; i < ShotSatateZombies.size(); ++i) {
        ZombiesBasic* z = ShotSatateZombies[i].Get();
        // Empty references are passed over but stay in the queue.
        if (!z) continue;
        float d = glm::distance(t->Position(), z->GetTransform()->Position());
        if (d > bestDistance) continue;
        if (z->heroesData->AttackType != type) continue;
        // Equal distances go to the later zombie.
        if (z->m_ZombieState == GameEnum::ZombieState::Shout) {
            best = z;
            bestIndex = i;
            bestDistance = d;
        }
    }
    if (!best) return;
    // GetPoint must not add to or remove from the queue, because bestIndex was taken before the
    // call and is used for the erase after it.
    best->GetPoint(t);
    ShotSatateZombies.erase(ShotSatateZombies.begin() + static_cast<std::ptrdiff_t>(bestIndex));
    isAccomplish = true;
}

void HeroMananger::ShotStateZombiessAdd(ZombiesBasic* zombie) {
    // A second entry would let one zombie be given two places.
    for (const auto& z : ShotSatateZombies)
        if (z == zombie) return;
    ShotSatateZombies.emplace_back(zombie);
}

engine::Transform* HeroMananger::LongAttckTarget(const glm::vec3& position) const {
    engine::Transform* best = nullptr;
    float bestDistance = kFarthest;
    for (const auto& p : longAttackTarget) {
        engine::Transform* t = p.Transform.Get();
        if (!t) continue;
        float d = glm::distance(position, t->Position());
        // The strict comparison keeps the earlier target on equal distances, the reverse of
        // AllocationAttackPoint.
        if (d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

engine::Transform* HeroMananger::LoadLongRandomPoint() const {
    if (longAttackTarget.empty()) return nullptr;
    return longAttackTarget[engine::Random::RangeExclusive(0, static_cast<int>(longAttackTarget.size()))]
        .Transform.Get();
}

engine::Transform* HeroMananger::GetFilghtPos() const {
    return flightList.empty() ? nullptr : flightList[0].Get();
}

// True when at least one born point is free, and false when all are taken or the list is empty.
bool HeroMananger::GetBornIsUse() const {
    for (const auto& p : BornAttackPoint)
        if (!p.IsUse) return true;
    return false;
}

void HeroMananger::SetBornStatus(int index, bool status) {
    if (index >= 0 && index < static_cast<int>(BornAttackPoint.size())) BornAttackPoint[index].IsUse = status;
}

void HeroMananger::AddPoint(engine::Transform* t) { AttackPointDic.push_back({t, false}); }
