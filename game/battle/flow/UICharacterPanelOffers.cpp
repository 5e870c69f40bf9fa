// The third skill slot's offer: bought once for 499 gold, it fills slot 1 at once.
#include "battle/flow/UICharacterPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "foundation/AudioMananger.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"

namespace {
constexpr int kSlotPrice = 499;
}

void UICharacterPanel::Buyskill3() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (BuySkillPanel) BuySkillPanel->SetActive(false);
    if (save->ReviveGoldCoins < kSlotPrice) {
        MediumManager::Instance()->ShowWhitchBuyBox = 1;
        UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
        // The gift shop restores the time scale as it exits; without one nothing would.
        if (!UIManager::Instance()->GetUI(UIPanelType::UIBuyGiftPanel)) engine::Time::SetTimeScale(1.f);
        return;
    }
    MediumManager::Instance()->AddPlayerGold(-kSlotPrice, false, false);
    save->HaveBuySkill3 = true;
    engine::Trace("third slot bought");
    GetRandomSkill();
    // Also when no second skill is owned: the battle must not stay frozen.
    engine::Time::SetTimeScale(1.f);
}

void UICharacterPanel::GiveupBuySkill3() {
    engine::Time::SetTimeScale(1.f);
    if (BuySkillPanel) BuySkillPanel->SetActive(false);
}

void UICharacterPanel::GetRandomSkill() {
    std::vector<int> candidates;
    const auto& levels = save->SkillLevelList;
    const auto& cards = save->SkillCardNumList;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[i] > 0) candidates.push_back(i);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        if (cards[i] > 0 && !(i < static_cast<int>(levels.size()) && levels[i] > 0)) candidates.push_back(i);
    if (save->SkillPool.size() < 2) return;
    for (int index : candidates) {
        if (index + 1 == save->SkillPool[0]) continue;
        save->SkillPool[1] = index + 1;
        SetSkillImage(1);
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Select);
        canUse[1] = true;
        engine::Time::SetTimeScale(1.f);
        if (skill3Add) skill3Add->SetActive(false);
        return;
    }
}
