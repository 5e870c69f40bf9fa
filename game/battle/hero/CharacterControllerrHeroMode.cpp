// Hero mode: the gun switch (used in both modes) and the drop roll.
#include <algorithm>
#include <string>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/SaveData.h"

namespace {
template <class V>
bool NonZero(const V& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) && list[index] != 0;
}
}  // namespace

void CharacterControllerr::SelectHeroGun(int id) {
    auto* save = SaveData::Instance();
    engine::Log::Error("这里切枪 id 为" + std::to_string(id));
    if (Mode == GameEnum::ModeType::Hero) save->HeroNowEquipGunID = id;
    // MainWeaponId still names the gun being put down, so its remaining rounds are stored before
    // the swap.
    GunBullet[MainWeaponId] = nowbullet;
    RealMainWeaponId = id;
    const int i = id - 1;
    // A gun with no entry in any of the three lists can be carried, but it doesn't become the
    // saved main weapon.
    if (NonZero(save->PlayerWeaponList, i) || NonZero(save->WeaponLevelList, i) ||
        NonZero(save->WeaponCardNumList, i))
        save->mainWeaponID = id;
    if (status == Status::idle || status == Status::zoom || status == Status::reload) {
        // A reload is ended through DeadthComplete before the status moves on to exchange.
        if (status == Status::reload) DeadthComplete();
        if (ani) {
            ani->SetBool("Exchange", true);
            ani->SetBool("Reload", false);
        }
        if (TargetCanvas) TargetCanvas->SetActive(true);
        IsZoom = false;
        status = Status::exchange;
        SetZoomDeepth(70.f, 0.2f);
    }
    // Picking again within the 0.2 seconds restarts the wait, and just the last chosen gun comes
    // out.
    StopRoutine("OutUseWeapon");
    StartRoutine("OutUseWeapon", OutUseWeapon());
}

engine::Routine CharacterControllerr::OutUseWeapon() {
    co_await engine::WaitSeconds(0.2);
    if (ani) ani->SetBool("Exchange", false);
    const int count = static_cast<int>(weaponList.size());
    // Gun ids count from 1, so gun 3 is weaponList[2]. The old id gets its own test, as it may lie
    // outside the list when the new one doesn't.
    if (RealMainWeaponId < 1 || RealMainWeaponId > count) co_return;
    if (MainWeaponId >= 1 && MainWeaponId <= count) weaponList[MainWeaponId - 1]->SetActive(false);
    weaponList[RealMainWeaponId - 1]->SetActive(true);
    MainWeaponId = RealMainWeaponId;
    GetGunInfo(0);
    status = Status::takein;
    StartSetIdle();
}

void CharacterControllerr::DropItem(glm::vec3 pos, float chance) {
    // A chance of 0.3 lets rolls below 0.3 through, and a chance of 0 drops nothing.
    if (engine::Random::Value() >= chance) return;
    auto* save = SaveData::Instance();
    Dropweapon = engine::Random::Value() > 0.5f;
    int first = 0;
    std::vector<int>* list = &GetHaveSkillList;
    if (Dropweapon) {
        list = &GetHaveWeaponList;
        first = 1;  // the first owned gun never drops
        // The list is built on the first roll of its kind and reused as long as it isn't empty.
        if (list->empty()) {
            const size_t n = std::max({save->PlayerWeaponList.size(), save->WeaponLevelList.size(),
                                       save->WeaponCardNumList.size()});
            for (size_t i = 0; i < n; ++i)
                if (NonZero(save->PlayerWeaponList, i) || NonZero(save->WeaponLevelList, i) ||
                    NonZero(save->WeaponCardNumList, i))
                    list->push_back(static_cast<int>(i) + 1);
        }
    } else if (list->empty()) {
        const size_t n = std::max(save->SkillLevelList.size(), save->SkillCardNumList.size());
        for (size_t i = 0; i < n; ++i) {
            const int skill = static_cast<int>(i) + 1;
            // Only skills with a charge entry: another would show its banner and grant nothing.
            const bool entry = std::any_of(save->HeroSkills.begin(), save->HeroSkills.end(),
                                           [&](const HeroSkill& h) { return h.ID == skill; });
            if (skill != 4 && skill != 5 && entry &&
                (NonZero(save->SkillLevelList, i) || NonZero(save->SkillCardNumList, i)))
                list->push_back(skill);
        }
    }
    const int count = static_cast<int>(list->size());
    // A gun drop needs at least two owned guns. With the list {1, 3, 7} the index is 1 or 2,
    // giving gun 3 or 7; skills may use index 0 too.
    if (count <= first) return;
    ran = (*list)[engine::Random::RangeExclusive(first, count)];
    // The box maker is looked up at the first drop that needs it, then kept.
    if (!heroweaponManager && HeroWeaponPool)
        heroweaponManager = HeroWeaponPool->GetComponent<HeroWeaponManager>();
    if (heroweaponManager) heroweaponManager->CreateBox(pos, Dropweapon, GetTransform()->Position(), ran);
}
