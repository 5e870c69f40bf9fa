// The third skill slot's offer: bought once for 499 gold, it fills slot 1 at once.
#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "services/LogServerManager.h"

using engine::GameObject;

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

// --- The super help: 20 s on screen; for 10 gold a heal or an air strike ---
namespace {
constexpr int kHelpPrice = 10;
constexpr float kHelpTime = 20.f;
constexpr float kHelpSlide = 0.3f;
constexpr int kBloodRow = 2;
constexpr int kAirRow = 8;
}  // namespace

void UICharacterPanel::SlideHpSkill(bool in) {
    GameObject* offer = Image_HpSkill.Get();
    if (!offer) return;
    float w = 0.f, v = 0.f;
    if (engine::Transform* parent = GetTransform()->Parent())
        if (auto* r = parent->GetGameObject()->GetComponent<engine::RectTransform>()) w = r->Rect().width;
    if (auto* r = offer->GetComponent<engine::RectTransform>()) v = r->Rect().width;
    if (in) offer->SetActive(true);
    engine::Tweens::LocalMoveX(offer->GetTransform(), in ? 77.f - w / 2.f : -(v / 2.f + w / 2.f), kHelpSlide);
}

void UICharacterPanel::OpenHpSkill() {
    if (SuperHelpImage) SuperHelpImage->SetActive(false);
    skillindex = engine::Random::RangeExclusive(0, static_cast<int>(Skillsprites.size()));
    if (SkilIcon && skillindex < static_cast<int>(Skillsprites.size()))
        if (auto* icon = SkilIcon->GetComponent<engine::Image>()) icon->SetSprite(Skillsprites[skillindex]);
    StartRoutine("waitToCloseHpSkill", waitToCloseHpSkill());
    SlideHpSkill(true);
    // Each opening binds the button afresh: one handler, clickable again.
    if (Image_HpSkill) {
        UIEventListener* l = UIEventListener::GET(Image_HpSkill.Get());
        l->OnClick = UIEventListener::ProxyEvent();
        l->OnClick += UIEventListener::UIEventProxy([this](GameObject*) { ClickHpSkill(); });
    }
    hpSkillButton = true;
    engine::Trace("super help offered");
}

engine::Routine UICharacterPanel::waitToCloseHpSkill() {
    co_await engine::WaitSeconds(kHelpTime);
    SlideHpSkill(false);
}

void UICharacterPanel::ClickHpSkill() {
    if (!hpSkillButton || HaveFail || (DefenceSlider && DefenceSlider->Value() < 0.f)) return;
    if (save->ReviveGoldCoins > kHelpPrice - 1) {
        MediumManager::Instance()->AddPlayerGold(-kHelpPrice, false, false);
        hpSkillButton = false;
        EventCenter::Broadcast(EventTypeEnum::HPSkill);
        return;
    }
    engine::Time::SetTimeScale(0.f);
    MediumManager::Instance()->ShowWhitchBuyBox = 1;
    UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
    if (!UIManager::Instance()->GetUI(UIPanelType::UIBuyGiftPanel)) engine::Time::SetTimeScale(1.f);
}

void UICharacterPanel::NewMethod() {
    hpSkillButton = false;
    if (skillindex != 0)
        ReleaseSkill(SkillType::AirSupport, kAirRow);
    else
        ReleaseSkill(SkillType::Blood, kBloodRow);
    SlideHpSkill(false);
    MediumManager::Instance()->LogHelpSkill();
    LogServerManager::Instance()->LogHelpSkill();
}

void UICharacterPanel::ReleaseSkill(SkillType skillType, int skillid) {
    if (skillType == SkillType::AirSupport) {
        if (character) character->AirRaids(skillid, true);
    } else if (skillType == SkillType::Blood) {
        // The heal row at full level, as the skill bar's rule gives it at level 10.
        if (auto row = SkillDataManager::GetSkillInfo(skillid); row && character) {
            EventCenter::Broadcast(EventTypeEnum::PlayerAddHp, row->FinalHurt * character->MaxFortHp);
            AddHp();
        }
    }
    skillindex = 0;
    if (engine::GameObject* banner = SuperHelpImage.Get()) {
        banner->SetActive(true);
        if (auto* image = banner->GetComponent<engine::Image>()) {
            image->SetColor({image->Color().r, image->Color().g, image->Color().b, 1.f});
            engine::Tweens::Fade(image, 0.f, 0.5f).SetDelay(2.f);
        }
    }
    engine::Trace("super help used");
}
