/*
 * Shows a card for each skill the player holds cards of or has levelled, and plays the effects
 * around them. The first OnEnter builds the cards through InitSkill; later ones refresh them and
 * let AddSkill add skills that have become eligible. Listen connects the events: a skill level-up
 * runs ShowParticle, which closes the CanUpdateSkill gate in MediumManager until waitToRecover
 * opens it again. EnterAddList remembers which skill ids already have a card. OnExit has to stop
 * the endless light sweep that OnEnter starts.
 */
#include "menu/progression/UIShopPanel.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/progression/ProgressionUi.h"
#include "menu/progression/SkillItem.h"

using progressui::At;

namespace {
constexpr int kSkills = 11;
constexpr float kPopTime = 0.04f;
constexpr float kWait = 0.2f;
constexpr float kSweep = 4.f;

// Counts skills with cards in hand, not the cards themselves: {0, 3, 0, 1} gives 2.
int HoldingCards(const SaveData& s) {
    return static_cast<int>(
        std::count_if(s.SkillCardNumList.begin(), s.SkillCardNumList.end(), [](int n) { return n != 0; }));
}
}  // namespace

void UIShopPanel::Listen(bool on) {
    // A repeated call with the same state does nothing, so the handlers are never registered
    // twice.
    if (listening_ == on) return;
    listening_ = on;
    using E = EventTypeEnum;
    if (on) {
        EventCenter::AddListener(E::ShowSkillLevelUp, this, &UIShopPanel::ShowParticle);
        EventCenter::AddListener(E::FreshSkillButton, this, &UIShopPanel::FreshClickButton);
        EventCenter::AddListener(E::NewCloseSkill, this, &UIShopPanel::ClosePanel);
    } else {
        EventCenter::RemoveListener(E::ShowSkillLevelUp, this, &UIShopPanel::ShowParticle);
        EventCenter::RemoveListener(E::FreshSkillButton, this, &UIShopPanel::FreshClickButton);
        EventCenter::RemoveListener(E::NewCloseSkill, this, &UIShopPanel::ClosePanel);
    }
}

void UIShopPanel::Start() {
    Listen(true);
    MediumManager::Instance()->CanUpdateSkill = true;
}

void UIShopPanel::OnDestroy() { Listen(false); }

void UIShopPanel::AddCard(int i) {
    if (!Item || !Content) return;
    engine::GameObject* card = engine::Templates::Clone(Item.Get(), Content->GetTransform());
    if (!card) return;
    // The name has to be set before the card is activated, because the card sets itself up when
    // first shown. Names count from 1 and ids from 0, so skill id 4 becomes "5".
    card->SetName(std::to_string(i + 1));
    EnterAddList.push_back(i);
    card->SetActive(true);
}

void UIShopPanel::InitSkill() {
    Save = SaveData::Instance();
    // The baseline that AddSkill compares with on later opens.
    skillNum = HoldingCards(*Save);
    for (int i = 0; i < kSkills; ++i)
        if (At(Save->SkillCardNumList, i) != 0 || At(Save->SkillLevelList, i) != 0) AddCard(i);
}

void UIShopPanel::AddSkill() {
    SaveData* s = SaveData::Instance();
    // skillNum keeps the count from InitSkill, so once the number differs, later opens scan again
    // too. The EnterAddList check below stops them from making a second card for a skill.
    if (HoldingCards(*s) == skillNum) return;
    for (int i = 0; i < kSkills; ++i) {
        if (At(s->SkillCardNumList, i) == 0 && At(s->SkillLevelList, i) == 0) continue;
        if (std::find(EnterAddList.begin(), EnterAddList.end(), i) != EnterAddList.end()) continue;
        AddCard(i);
    }
}

void UIShopPanel::FreshCardNum() {
    if (!Content) return;
    // The template card is a child of Content and has a SkillItem as well, so it is skipped by
    // comparing with Item. The other walks over the cards do the same.
    for (auto* c : Content->GetTransform()->Children())
        if (auto* item = c->GetGameObject()->GetComponent<SkillItem>();
            item && c->GetGameObject() != Item.Get())
            item->FreshInfo();
}

void UIShopPanel::FreshClickButton() {
    if (!Content) return;
    for (auto* c : Content->GetTransform()->Children())
        if (auto* item = c->GetGameObject()->GetComponent<SkillItem>();
            item && c->GetGameObject() != Item.Get())
            item->FreshClickButton();
}

void UIShopPanel::CloseRed() {
    SaveData* s = SaveData::Instance();
    // With no new-skill flag set, there is no need to walk the cards.
    if (std::none_of(s->NewNewSkill.begin(), s->NewNewSkill.end(), [](int n) { return n != 0; })) return;
    if (!Content) return;
    for (auto* c : Content->GetTransform()->Children())
        if (auto* item = c->GetGameObject()->GetComponent<SkillItem>();
            item && c->GetGameObject() != Item.Get())
            item->RemoveNew();
}

void UIShopPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // The pop-in runs on the background, not the panel.
    EnterLook(0.f);
    if (Bg) SetBgEffect(Bg.Get(), 1.f, kPopTime, true);
    if (SlideParticle) {
        // At a screen width of 1920, half is 960, so the light runs from x = -1060 to 1160 in 4
        // seconds, then jumps back and starts over.
        const float half = static_cast<float>(engine::Screen::Width() / 2);
        // The sweep loops forever, so an earlier one is ended first; otherwise two tweens would
        // move the same light.
        tween.Kill();
        SlideParticle->GetTransform()->SetLocalPosition({-half - 100.f, -25.f, 0.f});
        tween = engine::Tweens::LocalMoveX(SlideParticle->GetTransform(), half + 200.f, kSweep)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart);
        SetSlideParticleStatus(true);
    }
    if (OpenTime == 0) {
        InitSkill();
        OpenTime = 1;
        languageDatas = progressui::Rows("Skill");
    } else {
        // Only cards from earlier opens need the refresh, since a new card sets itself up when
        // AddSkill shows it.
        FreshCardNum();
        AddSkill();
    }
    if (!languageDatas.empty())
        EventCenter::Broadcast(EventTypeEnum::SetTitleText,
                               MediumManager::Instance()->NeedShowString(*languageDatas[0]));
    // Opens the upgrade gate even if the last visit ended during the wait.
    MediumManager::Instance()->CanUpdateSkill = true;
    progressui::PinTab(GetGameObject());
}

void UIShopPanel::OnPause() { SetTouchable(false); }

void UIShopPanel::OnResume() { SetTouchable(true); }

void UIShopPanel::OnExit() {
    UIBase::OnExit();
    tween.Kill();
    SetSlideParticleStatus(false);
    // The tween may outlive the panel, so the callback tests a Ref instead of using this directly.
    engine::Ref<UIShopPanel> self(this);
    engine::Transform* target = Bg ? Bg->GetTransform() : GetTransform();
    // Hiding and moving the panel waits for the end of the shrink, which would otherwise not be
    // seen.
    engine::Tweens::ScaleY(target, 0.f, kPopTime).OnComplete([self] {
        if (!self) return;
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
}

void UIShopPanel::ClosePanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    CloseRed();
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    GetGameObject()->SetActive(false);
}

void UIShopPanel::ShowParticle(glm::vec3 pos, engine::GameObject* go) {
    MediumManager* m = MediumManager::Instance();
    if (!m->CanUpdateSkill) return;
    // Takes the effect off the card it was last attached to before it is placed again.
    if (LevelUpParticle) LevelUpParticle->GetTransform()->SetParent(GetTransform());
    m->CanUpdateSkill = false;
    StartRoutine("waitToRecover", waitToRecover());
    // Tested only after the gate is closed and its timer started, so the upgrade throttle works
    // without a particle system too.
    if (!LevelUpParticle) return;
    LevelUpParticle->GetGameObject()->SetActive(true);
    LevelUpParticle->GetTransform()->SetPosition(pos);
    // Under the card, so that it follows the card when the list scrolls.
    if (go) LevelUpParticle->GetTransform()->SetParent(go->GetTransform());
    LevelUpParticle->Play();
}

// Keeps the gate closed for 0.4 seconds in all, with ShowPowerFight halfway.
engine::Routine UIShopPanel::waitToRecover() {
    co_await engine::WaitSeconds(kWait);
    MediumManager::Instance()->ShowPowerFight();
    co_await engine::WaitSeconds(kWait);
    MediumManager::Instance()->CanUpdateSkill = true;
}

void UIShopPanel::SetSlideParticleStatus(bool status) {
    if (SlideParticle) SlideParticle->SetActive(status);
}

// Puts a sprite into slot id, in both MediumManager and the slot's image. The id must fit both
// lists, and SkillImage has two entries, so only 0 and 1 can pass. The manager keeps the sprite
// even when the slot has no image.
void UIShopPanel::SetSkill(std::shared_ptr<engine::Sprite> sprite, int id, bool NotAuto) {
    MediumManager* m = MediumManager::Instance();
    if (id < 0 || id >= static_cast<int>(m->SkillSprite.size()) || id >= static_cast<int>(SkillImage.size()))
        return;
    m->SkillSprite[id] = sprite;
    engine::Image* img = SkillImage[id].Get();
    if (!img) return;
    img->SetSprite(sprite);
    // An image with alpha 0 would keep the new sprite invisible; any other colour is left as it
    // is.
    if (img->Color().a == 0.f) img->SetColor({1.f, 1.f, 1.f, 1.f});
    if (!NotAuto) return;
    TemplateAsset ring = ResourceMananger::GetParticle(GameEnum::ParticleType::LightRingParticle);
    if (engine::GameObject* copy = ring.Instantiate(img->GetTransform())) {
        copy->GetTransform()->SetLocalPosition(glm::vec3(0.f));
        copy->GetTransform()->SetLocalScale(glm::vec3(0.3f));
        StartRoutine(waitToDes(copy));
    }
}

// The ring may be destroyed along with its slot during the half second, so the Ref is tested
// before Destroy.
engine::Routine UIShopPanel::waitToDes(engine::Ref<engine::GameObject> go) {
    co_await engine::WaitSeconds(0.5f);
    if (go) engine::World::Get().Destroy(go.Get());
}
