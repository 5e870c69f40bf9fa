// Cost curves, currency changes with their fight-power rule, the fight-power toast and the
// rank number.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/GunDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"

namespace {
constexpr int kGunCount = 27;
constexpr int kSkillTotal = 440000;
constexpr int kPropTotal = 8937600;
constexpr float kChu = 5.6f;
constexpr float kGunAndSkillStep = 0.4f;
constexpr float kPropStep = 0.3f;
constexpr int kPowerPostStart = 19999;
constexpr float kPowerPostStep = -0.14f;
constexpr int kPowerPostLevels = 50;

// x − x·step with the product rounded to a float first, as the curves were tuned.
int Step(int a, float step) {
    // volatile makes the product a stored float and keeps it out of a fused multiply-subtract,
    // whose different rounding could shift the truncated result by one.
    volatile float product = static_cast<float>(a) * step;
    float x = static_cast<float>(a) - product;
    return static_cast<int>(x);
}
}  // namespace

// Fills the list from its last entry down, each price cut by the share ss from the one after it. A
// total of 5600 with chu 5.6 starts at 1000; ss 0.4 then gives 600, 360, 216 towards the front.
void MediumManager::GetNeed(int total, std::vector<int>& list, float chu, float ss) {
    a = static_cast<int>(static_cast<float>(total) / chu);
    for (size_t k = list.size(); k-- > 0;) {
        a = Step(a, ss);
        list[k] = a;
    }
}

// Appends 50 entries and fills just those from the end: 19999 gives 17199 in the last and 14791
// before it.
void MediumManager::AddPowerPost() {
    size_t start = AddPowerPostList.size();
    AddPowerPostList.insert(AddPowerPostList.end(), kPowerPostLevels, 0);
    a = kPowerPostStart;
    for (size_t k = AddPowerPostList.size(); k-- > start;) {
        a = Step(a, -kPowerPostStep);  // x + x·(−0.14)
        AddPowerPostList[k] = a;
    }
}

void MediumManager::BuildCostCurves() {
    for (int gun = 1; gun <= kGunCount; ++gun) {
        // Added even when the row is missing, so index gun − 1 still matches the gun.
        weaponNeed.emplace_back(10, 0);
        auto row = GunDataManager::GetGunInfo(gun);
        // A missing row is a data error (logged by the lookup); its prices stay 0.
        if (row) GetNeed(row->TotalPrice, weaponNeed.back(), kChu, kGunAndSkillStep);
    }
    GetNeed(kSkillTotal, SkillNeed, kChu, kGunAndSkillStep);
    GetNeed(kPropTotal, PropNeed, kChu, kPropStep);
    AddPowerPost();
}

void MediumManager::AddPlayerMoney(int money, bool needFresh, bool needAddFight) {
    SaveData* s = SaveData::Instance();
    s->PlayerMoney += money;
    // Sent after the balance changes, so listeners can read the new amount.
    if (needFresh) EventCenter::Broadcast(EventTypeEnum::ShowMoney);
    // Spending 250 adds 2 fight power, as the fraction is cut; income adds none.
    if (money < 0 && needAddFight) s->FightPower += static_cast<int>(static_cast<float>(money) / -100.f);
}

void MediumManager::AddPlayerGold(int gold, bool needFresh, bool needAddPower) {
    SaveData* s = SaveData::Instance();
    s->ReviveGoldCoins += gold;
    if (needFresh) EventCenter::Broadcast(EventTypeEnum::ShowGold);
    // Integer division: spending 25 gold adds 2.
    if (gold < 0 && needAddPower) s->FightPower += -gold / 10;
}

void MediumManager::ShowPowerFight() {
    engine::Transform* canvas = CanvasTransform();
    if (!canvas || PowerFightPanel.empty()) return;
    // The name after the last slash; a path without one is used whole, since npos + 1 is 0.
    const std::string name = PowerFightPanel.substr(PowerFightPanel.find_last_of('/') + 1);
    for (engine::Transform* child : canvas->Children()) {
        engine::GameObject* go = child->GetGameObject();
        // Reuses an inactive toast; a partial match accepts names with additions.
        if (go->Name().find(name) != std::string::npos && !go->ActiveSelf()) {
            UIManager::Instance()->ShowTimesTip(go);
            return;
        }
    }
    if (engine::GameObject* copy = engine::Templates::Instantiate(PowerFightPanel, canvas))
        UIManager::Instance()->ShowTimesTip(copy);
}

int MediumManager::GetRankNum() const {
    const SaveData* s = SaveData::Instance();
    // The number falls as fight power grows: 2 sign-ins and 500 power give 99500 to 99619. Results
    // below 1 become 1.
    int r = s->SignInTimes * 50 + engine::Random::RangeInclusive(-100, 19) - s->FightPower + 100000;
    return r < 1 ? 1 : r;
}
