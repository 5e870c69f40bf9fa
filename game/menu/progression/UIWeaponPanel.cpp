/*
 * Runs the life cycle of the gun tab: wiring, entry, pause, exit and close. Start copies the gun
 * table before InitShow, which builds the cards from that copy. The first OnEnter therefore only
 * loads the texts, while later ones refresh the counts and then the card order. ClosePanel serves
 * as the listener for the tutorial event too, and reports upgrades made while the panel was open
 * through UpdateTime.
 */
#include "menu/progression/UIWeaponPanel.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/progression/ProgressionUi.h"

namespace {
constexpr float kExitTime = 0.1f;
constexpr int kEnterCountCap = 5;
}  // namespace

void UIWeaponPanel::Start() {
    gunDatas.assign(MyGame::Instance()->m_gunData.begin(), MyGame::Instance()->m_gunData.end());
    // The flag keeps the subscription single and tells OnDestroy whether there is one to remove.
    if (!listening_) {
        EventCenter::AddListener(EventTypeEnum::TutorialOutCloseWeapon, this, &UIWeaponPanel::ClosePanel);
        listening_ = true;
    }
    auto bind = [](const engine::Ref<engine::GameObject>& go, UIPanelType type) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([type](engine::GameObject*) {
                    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
                    UIManager::Instance()->PushPanel(type);
                });
    };
    bind(btn_SuperWeapon, UIPanelType::UISuperWeaponPanel);
    bind(btn_Equipment, UIPanelType::UIEquipmentPanel);
    InitShow();
}

void UIWeaponPanel::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::TutorialOutCloseWeapon, this, &UIWeaponPanel::ClosePanel);
    listening_ = false;
}

void UIWeaponPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(0.f);
    Save = SaveData::Instance();
    if (Save->EnterWeaponPanel < kEnterCountCap) ++Save->EnterWeaponPanel;
    if (openTime == 0) {
        languageDatas = progressui::Rows("Weapon");
        openTime = 1;
    } else {
        // Counts come first: they hide the lock overlays of guns now owned, and FreshPos reads
        // those overlays to sort.
        FreshCardNum(nullptr);
        FreshPos();
    }
    if (!languageDatas.empty())
        EventCenter::Broadcast(EventTypeEnum::SetTitleText,
                               MediumManager::Instance()->NeedShowString(*languageDatas[0]));
    // Lifts an upgrade lock that an earlier visit may have left behind.
    CanUpdate = true;
    progressui::PinTab(GetGameObject());
}

void UIWeaponPanel::OnPause() { SetTouchable(false); }

void UIWeaponPanel::OnResume() { SetTouchable(true); }

void UIWeaponPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kExitTime);
}

void UIWeaponPanel::ClosePanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    EventCenter::Broadcast(EventTypeEnum::SingleChangeRedPoint, true, true);
    RemoveWeaponNew();
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    // UpdateTime counts upgrades since the last close, so listeners hear of level changes only if
    // there were some.
    if (UpdateTime > 0) {
        EventCenter::Broadcast(EventTypeEnum::FreshWeaponItemLevel);
        UpdateTime = 0;
    }
    GetGameObject()->SetActive(false);
}

void UIWeaponPanel::RemoveWeaponNew() {
    for (auto& w : weaponInfos)
        if (w->NewObj) w->NewObj->SetActive(false);
}
