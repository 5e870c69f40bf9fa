// The battle offers: the third skill slot (bought once for 499 gold, it fills slot 1 at once),
// the super help and the try gun.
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
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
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

// Leaves the panel in one of two states: the slot is paid for and the battle runs, or the gift
// shop is open. Exactly 499 gold is enough; 498 leads to the shop.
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
    // The amount is a change to the balance, so a price is passed as a negative number.
    MediumManager::Instance()->AddPlayerGold(-kSlotPrice, false, false);
    save->HaveBuySkill3 = true;
    engine::Trace("third slot bought");
    GetRandomSkill();
    // Also when no second skill is owned: the battle must not stay frozen.
    engine::Time::SetTimeScale(1.f);
}

// Declining charges nothing and leaves HaveBuySkill3 as it was; it only closes the offer and lets
// time run again.
void UICharacterPanel::GiveupBuySkill3() {
    engine::Time::SetTimeScale(1.f);
    if (BuySkillPanel) BuySkillPanel->SetActive(false);
}

// The pick follows list order: skills with a level first, then those with cards only, and the
// first one not in slot 0 wins. With levels {1,0,2}, cards {0,3,0} and skill 1 in slot 0, the
// candidates are indexes 0, 2, 1; index 0 is skipped and skill 3 goes into slot 1.
void UICharacterPanel::GetRandomSkill() {
    std::vector<int> candidates;
    const auto& levels = save->SkillLevelList;
    const auto& cards = save->SkillCardNumList;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[i] > 0) candidates.push_back(i);
    // The second test keeps a skill that has both a level and cards from being listed twice.
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        if (cards[i] > 0 && !(i < static_cast<int>(levels.size()) && levels[i] > 0)) candidates.push_back(i);
    if (save->SkillPool.size() < 2) return;
    for (int index : candidates) {
        // Candidates are list indexes from 0 while the pool holds IDs from 1, hence the + 1 here
        // and in the assignment below.
        if (index + 1 == save->SkillPool[0]) continue;
        save->SkillPool[1] = index + 1;
        SetSkillImage(1);
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Select);
        // The slot can fire at once. If no candidate fits, the loop ends with slot 1 untouched,
        // and Buyskill3 itself sets time running.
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
// Row 2 is looked up in the skill data by ReleaseSkill; row 8 is handed to AirRaids.
constexpr int kBloodRow = 2;
constexpr int kAirRow = 8;
}  // namespace

// Positions are measured from the parent's centre. With a parent 1920 wide and an offer 200 wide,
// "in" ends at 77 - 960 = -883 and "out" at -(100 + 960) = -1060, just past the left edge if the
// pivots are centred. A missing rect counts as width 0.
void UICharacterPanel::SlideHpSkill(bool in) {
    GameObject* offer = Image_HpSkill.Get();
    if (!offer) return;
    float w = 0.f, v = 0.f;
    if (engine::Transform* parent = GetTransform()->Parent())
        if (auto* r = parent->GetGameObject()->GetComponent<engine::RectTransform>()) w = r->Rect().width;
    if (auto* r = offer->GetComponent<engine::RectTransform>()) v = r->Rect().width;
    // Must be active before it slides in. Sliding out does not deactivate it.
    if (in) offer->SetActive(true);
    engine::Tweens::LocalMoveX(offer->GetTransform(), in ? 77.f - w / 2.f : -(v / 2.f + w / 2.f), kHelpSlide);
}

// Draws the help before the player decides, so the icon matches what NewMethod releases later:
// index 0 heals, any other index calls the air strike.
void UICharacterPanel::OpenHpSkill() {
    if (SuperHelpImage) SuperHelpImage->SetActive(false);
    skillindex = engine::Random::RangeExclusive(0, static_cast<int>(Skillsprites.size()));
    // With an empty sprite list this test keeps the drawn index from being used.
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
    // Opens the offer for one payment; ClickHpSkill and NewMethod both close it.
    hpSkillButton = true;
    engine::Trace("super help offered");
}

// The 20 s start together with the slide in. If the help was used earlier, NewMethod has already
// sent the offer to the same place and this slide changes nothing.
engine::Routine UICharacterPanel::waitToCloseHpSkill() {
    co_await engine::WaitSeconds(kHelpTime);
    SlideHpSkill(false);
}

// Takes the payment only; the effect is left to the listeners of the HPSkill event. A missing
// DefenceSlider does not block the click, and neither does a value of exactly 0.
void UICharacterPanel::ClickHpSkill() {
    if (!hpSkillButton || HaveFail || (DefenceSlider && DefenceSlider->Value() < 0.f)) return;
    // The same as at least 10, so a player with exactly 10 gold can buy.
    if (save->ReviveGoldCoins > kHelpPrice - 1) {
        MediumManager::Instance()->AddPlayerGold(-kHelpPrice, false, false);
        // Cleared before the broadcast, so a click that arrives while listeners run cannot pay a
        // second time.
        hpSkillButton = false;
        EventCenter::Broadcast(EventTypeEnum::HPSkill);
        return;
    }
    // The battle stands still while the shop is open. hpSkillButton stays true, so the player can
    // come back and buy the help with new gold.
    engine::Time::SetTimeScale(0.f);
    MediumManager::Instance()->ShowWhitchBuyBox = 1;
    UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
    if (!UIManager::Instance()->GetUI(UIPanelType::UIBuyGiftPanel)) engine::Time::SetTimeScale(1.f);
}

// Delivers the help drawn in OpenHpSkill without charging anything, as ClickHpSkill has done that.
// skillindex must be read before ReleaseSkill, which resets it to 0.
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
            // The heal is a share of the maximum: with FinalHurt 0.3 and MaxFortHp 1000 it sends
            // 300.
            EventCenter::Broadcast(EventTypeEnum::PlayerAddHp, row->FinalHurt * character->MaxFortHp);
            AddHp();
        }
    }
    skillindex = 0;
    if (engine::GameObject* banner = SuperHelpImage.Get()) {
        banner->SetActive(true);
        if (auto* image = banner->GetComponent<engine::Image>()) {
            // The previous fade ended at alpha 0, so the banner needs full alpha again before it
            // holds for 2 s and fades in 0.5 s.
            image->SetColor({image->Color().r, image->Color().g, image->Color().b, 1.f});
            engine::Tweens::Fade(image, 0.f, 0.5f).SetDelay(2.f);
        }
    }
    engine::Trace("super help used");
}

// --- The try gun: in early Mission-mode levels, a gun the player does not own for this battle ---
namespace {
constexpr float kTryShift = 1000.f;
constexpr float kTryWait = 5.f;
constexpr float kTrySlide = 0.5f;
constexpr float kTryShown = 3.5f;
constexpr int kTryFirstLevel = 3;
constexpr int kTryLastLevel = 20;

engine::GameObject* TryChild(const engine::Ref<GameObject>& offer, const char* name) {
    engine::Transform* t = offer ? offer->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

// Call it once per panel, after ComputeGameMode has set Mode: LastgunDatas and the click handlers
// are added to, not replaced.
void UICharacterPanel::InitTryWeapon() {
    if (Mode == GameEnum::ModeType::Hero) return;
    canShowTryWeapon = false;
    const int level = save->wave;
    // Levels 3 and 20 both count. Of the battles in that range, about half get an offer, as a
    // random value up to 0.5 ends it here.
    if (level < kTryFirstLevel || level > kTryLastLevel || engine::Random::Value() <= 0.5f) return;
    const auto& guns = MyGame::Instance()->m_gunData;
    // Save lists may be shorter than the gun table; a gun beyond their end counts as 0 cards and
    // level 0, so as not owned.
    auto entry = [](const std::vector<int>& list, size_t i) { return i < list.size() ? list[i] : 0; };
    for (size_t i = 0; i < guns.size(); ++i)
        if (entry(save->WeaponCardNumList, i) == 0 && entry(save->WeaponLevelList, i) == 0)
            LastgunDatas.push_back(guns[i]);
    if (LastgunDatas.empty()) return;
    canShowTryWeapon = true;
    // Only the ID is kept, and TryWeapon uses it later, so the gun on the picture is the gun that
    // is given.
    randomRealid = LastgunDatas[engine::Random::RangeExclusive(0, static_cast<int>(LastgunDatas.size()))]->ID;
    GameObject* offer = GetTryWeapon.Get();
    if (!offer) return;
    // The resting position must be stored before the shift: both slides compute their targets from
    // it. The offer is then parked 1000 units to the right, active but waiting there.
    TryWeaponInitPos = offer->GetTransform()->LocalPosition();
    offer->GetTransform()->SetLocalPosition(TryWeaponInitPos + glm::vec3(kTryShift, 0.f, 0.f));
    offer->SetActive(true);
    if (GameObject* go = TryChild(GetTryWeapon, "GunImage"))
        if (auto* image = go->GetComponent<engine::Image>())
            image->SetSprite(ResourceMananger::GetWeaponSprite(randomRealid));
    // Rows 3, 4 and 5 are the title and the two button captions; a row beyond the table gives an
    // empty text.
    auto text = [this](int row) {
        if (row >= static_cast<int>(languageDatasBuyWeapon.size())) return std::string();
        return MediumManager::Instance()->NeedShowString(*languageDatasBuyWeapon[row]);
    };
    auto caption = [](GameObject* go) -> engine::Text* {
        engine::Transform* t = go ? go->GetTransform()->Find("Text") : nullptr;
        return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    };
    GameObject* title = TryChild(GetTryWeapon, "TiTle");
    if (auto* t = title ? title->GetComponent<engine::Text>() : nullptr) t->SetText(text(3));
    GameObject* yes = TryChild(GetTryWeapon, "TryButton");
    GameObject* no = TryChild(GetTryWeapon, "NoButton");
    if (auto* t = caption(yes)) t->SetText(text(4));
    if (auto* t = caption(no)) t->SetText(text(5));
    if (yes)
        UIEventListener::GET(yes)->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { TryWeapon(); });
    if (no)
        UIEventListener::GET(no)->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { CloseTryWeapon(); });
    engine::Trace("try gun offered (" + std::to_string(randomRealid) + ")");
    StartRoutine("WaitToCloseTryWeapon", WaitToCloseTryWeapon());
}

// Timeline from the start: the slide begins at 5 s and takes 0.5 s, and the close comes at 8.5 s,
// since the 3.5 s run from the start of the slide. That leaves 3 s at rest.
engine::Routine UICharacterPanel::WaitToCloseTryWeapon() {
    co_await engine::WaitSeconds(kTryWait);
    // Closed before it came into view: it stays closed, with no slide and no sound.
    if (HaveClickNo) co_return;
    if (GetTryWeapon)
        engine::Tweens::LocalMoveX(GetTryWeapon->GetTransform(), TryWeaponInitPos.x, kTrySlide)
            .SetEase(engine::Ease::Linear);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::RotateDown);
    co_await engine::WaitSeconds(kTryShown);
    // Harmless if a button has closed the offer meanwhile, as HaveClickNo makes this call return
    // at once.
    CloseTryWeapon();
}

// Both buttons end in CloseTryWeapon; this one first has the character select the offered gun.
void UICharacterPanel::TryWeapon() {
    if (character) character->SelectHeroGun(randomRealid);
    engine::Trace("try gun taken (" + std::to_string(randomRealid) + ")");
    CloseTryWeapon();
}

// Reached from the two buttons and from the timer. HaveClickNo lets just the first call through,
// and also tells a timer still in its first wait not to slide the offer in.
void UICharacterPanel::CloseTryWeapon() {
    if (HaveClickNo) return;
    HaveClickNo = true;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    if (GetTryWeapon)
        engine::Tweens::LocalMoveX(GetTryWeapon->GetTransform(), TryWeaponInitPos.x + kTryShift, kTrySlide)
            .SetEase(engine::Ease::Linear)
            .OnComplete([offer = GetTryWeapon] {
                // The lambda holds its own reference to the offer instead of the panel, and tests
                // it because the object may be gone after the half second.
                if (offer) offer->SetActive(false);
            });
}
