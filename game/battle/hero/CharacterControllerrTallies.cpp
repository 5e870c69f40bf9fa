// The battle's tallies and their hand-over to the result screen.
#include "battle/hero/CharacterControllerr.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"

// Called once per kill: it raises the kill count by one, while `count` adds to a separate score.
void CharacterControllerr::SetShotWared(int count, bool isHead, int money) {
    shotAwared += count;
    if (isHead) ++headCount;
    ++shotDieCout;
    auto& kills = SaveData::Instance()->GunsKillNumList;
    // Gun ids count from 1 and the list from 0, so gun 11 raises entry 10; ids outside the list
    // are skipped.
    if (MainWeaponId >= 1 && MainWeaponId <= static_cast<int>(kills.size())) ++kills[MainWeaponId - 1];
    AweredMoney += IAmMoneyDouble ? money * 2 : money;
    if (IAmMoneyDouble) MediumManager::Instance()->DoubleMoney += 2 * money;
}

// Overwrites these fields with the running totals, so a repeated call counts nothing twice.
void CharacterControllerr::SendCharactorInfo() {
    auto* medium = MediumManager::Instance();
    medium->FinalHp = GetHpRatio();
    medium->shotAwared = shotAwared;
    medium->headCount = headCount;
    medium->shotDieCount = shotDieCout;
    medium->ZombieMoney = AweredMoney;
}
