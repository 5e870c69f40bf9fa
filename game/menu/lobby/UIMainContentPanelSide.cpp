// The stage tab's star box (the last battle's stars fly into ten slots; a full box opens a
// level-2 box) and its side buttons with their red points.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioMananger.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/UIMainContentPanel.h"

using engine::GameObject;
using engine::Transform;

namespace {
// Growth in FightPower since LastAddRankPower that lights the rank dot, used by SelfCompute.
constexpr int kRankRewardStep = 10;
// Whole hours since LastRotateTime after which FreshRotateRedPoint lights its dot.
constexpr int kWheelHours = 12;

void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Gives 0 without a slot parent, so the loops over the slots do nothing and never touch the null
// parent.
int UIMainContentPanel::StarSlotCount() const {
    return _StarBoxParent ? _StarBoxParent->GetTransform()->ChildCount() : 0;
}

// Draws the stars already saved, then starts the flight of the last battle's stars. Those are
// added to the save as they land, not here.
void UIMainContentPanel::FreshMissionBox() {
    const int k = SaveData::Instance()->LevelStarCount;
    const int n = StarSlotCount();
    for (int j = 1; j <= n; ++j)
        _StarBoxParent->GetTransform()->GetChild(j - 1)->GetGameObject()->SetActive(k >= j);
    // The n > 0 test keeps a missing slot parent from counting as full, since 0 >= 0 would hold.
    if (n > 0 && k >= n)
        ArmStarBox();
    else
        DisarmStarBox();
    StartRoutine(AddMissionStarCount(MediumManager::Instance()->lastMissionStarCount));
}

// Makes the box swing and react to taps. The active "Img" child also serves as the armed flag that
// LandStar checks.
void UIMainContentPanel::ArmStarBox() {
    if (!btn_StarBox) return;
    Transform* box = btn_StarBox->GetTransform();
    if (Transform* img = box->Find("Img")) {
        img->GetGameObject()->SetActive(true);
        engine::Tweens::LocalRotate(img, {0.f, 0.f, 90.f}, 2.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Ref<Transform> boxRef(box);
    // A first quarter second tilts the box to 15 degrees, then the endless swing runs between 15
    // and -15. Chaining them makes the swing even on both sides.
    engine::Tweens::LocalRotate(box, {0.f, 0.f, 15.f}, 0.25f).OnComplete([boxRef] {
        if (!boxRef) return;
        engine::Tweens::LocalRotate(boxRef.Get(), {0.f, 0.f, -15.f}, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
    auto* listener = UIEventListener::GET(btn_StarBox.Get());
    // Clears the old handlers first, so arming twice does not open two boxes on one tap.
    listener->DesOnClickEvent();
    listener->OnClick += UIEventListener::UIEventProxy([this](GameObject*) { StarBoxClickEvent(); });
}

// Stops both endless tweens and hides "Img", which marks the box as not armed. The tilt and the
// click handler stay; StarBoxClickEvent clears those itself.
void UIMainContentPanel::DisarmStarBox() {
    if (!btn_StarBox) return;
    Transform* box = btn_StarBox->GetTransform();
    if (Transform* img = box->Find("Img")) {
        img->GetGameObject()->SetActive(false);
        engine::Tweens::Kill(img);
    }
    engine::Tweens::Kill(box);
}

// Launches the stars about 0.3 seconds apart. Each is a hidden copy of Star, 100 units right of
// the one before, which appears after the particle burst and flies to the box while the loop goes
// on to the next.
engine::Routine UIMainContentPanel::AddMissionStarCount(int count) {
    co_await engine::WaitSeconds(0.1f);
    for (int i = 0; i < count && Star; ++i) {
        GameObject* copy = engine::Templates::Clone(Star.Get(), Star->GetTransform()->Parent());
        if (!copy) co_return;
        copy->SetActive(false);
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GiftReiceve);
        Transform* t = copy->GetTransform();
        t->SetLocalScale(glm::vec3(1.5f));
        auto* rect = engine::RectTransform::Of(copy);
        rect->SetAnchoredPosition(engine::RectTransform::Of(Star.Get())->AnchoredPosition() +
                                  glm::vec2(100.f * i, 0.f));
        if (LevelUpParticle) {
            LevelUpParticle->GetTransform()->SetPosition(t->Position());
            LevelUpParticle->Restart();
        }
        engine::Ref<GameObject> star(copy);
        co_await engine::WaitSeconds(0.2f);
        // The copy may have been destroyed during the wait, so it is checked before use.
        if (!star) co_return;
        star->SetActive(true);
        const int n = StarSlotCount();
        // LevelStarCount still holds the old total while the first star is in the air: a flight
        // takes 1 second and the third star leaves 0.6 seconds after the first. With 4 saved,
        // three stars get slots 4, 5 and 6. Stars beyond the box share the last slot.
        const int slot = std::min(i + SaveData::Instance()->LevelStarCount, n - 1);
        engine::Tweens::Scale(star->GetTransform(), 0.5f, 1.f);
        glm::vec2 to = btn_StarBox ? engine::RectTransform::Of(btn_StarBox.Get())->AnchoredPosition()
                                   : rect->AnchoredPosition();
        engine::Ref<UIMainContentPanel> self(this);
        engine::Ref<engine::RectTransform> r(rect);
        // The getter and setter check the reference each time, as the star can vanish in
        // mid-flight.
        engine::Tweens::Vec2([r] { return r ? r->AnchoredPosition() : glm::vec2(0.f); },
                             [r](glm::vec2 v) {
                                 if (r) r->SetAnchoredPosition(v);
                             },
                             to, 1.f)
            .SetTarget(rect)
            .OnComplete([self, star, slot] {
                if (self) self->LandStar(star, slot);
            });
        co_await engine::WaitSeconds(0.1f);
        if (LevelUpParticle) LevelUpParticle->Stop();
    }
}

// Books one star at the end of its flight: lights its slot, raises the saved count and arms the
// box when the last slot is reached. The count also rises for stars that share the last slot.
void UIMainContentPanel::LandStar(engine::Ref<GameObject> star, int slot) {
    if (star)
        engine::Tweens::Scale(star->GetTransform(), 0.f, 0.25f).OnComplete([star] {
            if (star) engine::Destroy(star.Get());
        });
    SaveData* s = SaveData::Instance();
    const int n = StarSlotCount();
    if (slot >= 0 && slot < n)
        _StarBoxParent->GetTransform()->GetChild(slot)->GetGameObject()->SetActive(true);
    s->LevelStarCount += 1;
    if (slot == n - 1 && btn_StarBox) {
        Transform* img = btn_StarBox->GetTransform()->Find("Img");
        // An active "Img" means the box is armed already, so a further star does not start a
        // second set of tweens.
        if (img && !img->GetGameObject()->ActiveSelf()) ArmStarBox();
    }
}

// Empties the box only once the opening screen is up: else the stars stay for a later tap.
void UIMainContentPanel::StarBoxClickEvent() {
    // Set before the push so that the opening panel finds the box level in place.
    MediumManager::Instance()->OpenWhitchBox = 2;
    UIManager* ui = UIManager::Instance();
    ui->PushPanel(UIPanelType::UIOpenBoxPanel);
    UIBase* opened = ui->GetUI(UIPanelType::UIOpenBoxPanel);
    if (!opened || ui->GetTopObj() != opened) return;
    SaveData::Instance()->LevelStarCount = 0;
    DisarmStarBox();
    if (btn_StarBox) {
        // The swing was killed at some angle, so the box is set upright again.
        btn_StarBox->GetTransform()->SetLocalEulerAngles(glm::vec3(0.f));
        // Without its listener the empty box ignores taps until ArmStarBox attaches one again.
        if (auto* listener = btn_StarBox->GetComponent<UIEventListener>()) engine::Destroy(listener);
    }
    for (int j = 0; j < StarSlotCount(); ++j)
        _StarBoxParent->GetTransform()->GetChild(j)->GetGameObject()->SetActive(false);
}

// ---- Side buttons ----

void UIMainContentPanel::SignIn() {
    engine::Log::Error("123");
    engine::Log::Error("签到");
    UIManager::Instance()->PushPanel(UIPanelType::UISignInPanel);
}

void UIMainContentPanel::Prize() { UIManager::Instance()->PushPanel(UIPanelType::UIPrizePanel); }

void UIMainContentPanel::Rank() { UIManager::Instance()->PushPanel(UIPanelType::UIRankListPanel); }

void UIMainContentPanel::Lucky() {
    // True means already used. ShowRedPoint reads the flag inverted, so the dot stays off when the
    // dots are drawn again. Index 1 belongs to the VIP button and index 2 to the time button.
    MediumManager::Instance()->RedPoint[0] = true;
    Show(LuckyRedPoint, false);
    UIManager::Instance()->PushPanel(UIPanelType::UILuckyCardPanel);
}

void UIMainContentPanel::Mission() {
    // Hides the dot without a flag in RedPoint, so ShowRedPoint neither restores nor clears it.
    Show(TaskRedPoint, false);
    UIManager::Instance()->PushPanel(UIPanelType::UIMissionPanel);
}

void UIMainContentPanel::OpenBuyWeapon() {
    MediumManager::Instance()->RedPoint[1] = true;
    Show(VipRedPoint, false);
    UIManager::Instance()->PushPanel(UIPanelType::UIVipGiftPanel);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
}

void UIMainContentPanel::OpenSuperDealPanel() {
    // Chooses what the gift panel shows, so it is set before the panel is pushed.
    MediumManager::Instance()->ShowWhitchBuyBox = 0;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
}

void UIMainContentPanel::OpenTimeGainPanel() {
    MediumManager::Instance()->RedPoint[2] = true;
    Show(TimeRedPoint, false);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UITimeGainPanel);
}

void UIMainContentPanel::Chapter() { UIManager::Instance()->PushPanel(UIPanelType::UIAddMoneyPanel); }

void UIMainContentPanel::OpenLevelUpBoxPanel() {
    UIManager::Instance()->PushPanel(UIPanelType::UILevelBoxPanel);
}

// ---- Red points ----

void UIMainContentPanel::ShowRedPoint() {
    const auto& used = MediumManager::Instance()->RedPoint;
    Show(LuckyRedPoint, !used[0]);
    Show(VipRedPoint, !used[1]);
    Show(TimeRedPoint, !used[2]);
}

// With LastAddRankPower 115, the dot appears at FightPower 125 and stays off at 124.
void UIMainContentPanel::SelfCompute() {
    SaveData* s = SaveData::Instance();
    Show(RankRedPoint, s->FightPower - s->LastAddRankPower >= kRankRewardStep);
}

// Here true shows the dot and false hides it, the reverse of the flag in FreshRotateRedPoint.
void UIMainContentPanel::FreshRankRedPoint(bool close) { Show(RankRedPoint, close); }

// Requests the time first, then waits until HaveGetTime is set. If NoContent is set, the sign-in
// and wheel dots stay as they were.
engine::Routine UIMainContentPanel::waitToGetSignInRed() {
    MediumManager* m = MediumManager::Instance();
    m->GetRealTime();
    co_await engine::WaitUntil([m] { return m->HaveGetTime; });
    if (!m->NoContent) GetSignInRed();
}

void UIMainContentPanel::GetSignInRed() {
    // Cut to whole hours, so 11.9 hours count as 11. It has to be set before FreshRotateRedPoint,
    // which reads the stored value and does not work it out again.
    OfflineHours =
        static_cast<int>(engine::DateTime::Now().SecondsSince(SaveData::Instance()->LastRotateTime) / 3600.0);
    FreshSignInRedPoint();
    FreshRotateRedPoint(false);
}

// Elapsed whole days, not calendar days: signed at 23:30, 00:30 the next day is no new day.
void UIMainContentPanel::FreshSignInRedPoint() {
    double days = engine::DateTime::Now().SecondsSince(SaveData::Instance()->LastSignInTime) / 86400.0;
    // A yes or no rather than a day count: 0.9 days give 0, and 3.2 days give 1.
    OfflineDays = static_cast<int>(days) > 0 ? 1 : 0;
    if (text_SignInRed) text_SignInRed->SetText("1");
    Show(image_SignInRed, OfflineDays > 0);
}

// Passing true hides the dot whatever the hours; passing false shows it from 12 stored hours on.
void UIMainContentPanel::FreshRotateRedPoint(bool Close) {
    if (Close) {
        Show(RotateRedPoint, false);
        return;
    }
    Show(RotateRedPoint, OfflineHours >= kWheelHours);
}
