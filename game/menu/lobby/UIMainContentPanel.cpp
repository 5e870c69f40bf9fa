/*
 * Drives the stage tab's life cycle and the START button. OnEnter places the panel, reads the
 * saved level on the first opening and refreshes what can change between visits; Start then wires
 * the carousel, clicks, events and endless tweens. Events from other panels reach the tab through
 * one subscription table that Listen adds or removes as a whole. START fixes the level to play,
 * stops the stamina countdown, fades to black and loads the loading scene.
 */
#include "menu/lobby/UIMainContentPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LevelData.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "foundation/ZombiesDataMananger.h"
#include "services/AttributionEventManager.h"

namespace {
constexpr float kTopOffset = -75.f;     // leaves the lobby header visible
constexpr float kBottomOffset = 198.f;  // and the tab bar
constexpr float kExitTime = 0.04f;
constexpr float kStartFade = 0.5f;
}  // namespace

void UIMainContentPanel::Start() {
    InitGundatas();
    // The list gets two more rows than there are guns: 8 guns give 10 rows, and OnGetItemByIndex
    // is asked for indexes 0 to 9. A row index is therefore not always a valid gun index.
    totalNum = static_cast<int>(gunDatas.size()) + 2;
    if (mLoopListView)
        mLoopListView->Init(totalNum,
                            [this](engine::RecyclingList& list, int i) { return OnGetItemByIndex(list, i); });
    MovePos();
    LeaveX = 1500.f;
    // The second map page is parked off to the side with its own height kept. Level2 is looked up
    // in OnEnter, so that has to come first for this to take effect.
    if (Level2) {
        Level2LocalPosY = Level2->GetTransform()->LocalPosition().y;
        Level2->GetTransform()->SetLocalPosition({LeaveX, Level2LocalPosY, 0.f});
    }
    BindClicks();
    Listen(true);
    // Arrows nudging sideways, the box glow, the side red points and the sign-in check.
    for (auto [btn, dx] : {std::pair{btn_Right.Get(), 10.f}, std::pair{btn_Left.Get(), -10.f}}) {
        // A button without a child has no arrow to move and is skipped, which also leaves its On
        // and Off references empty.
        if (!btn || btn->GetTransform()->ChildCount() == 0) continue;
        engine::Transform* child = btn->GetTransform()->GetChild(0);
        // The target is relative to the arrow's own position, 10 units outwards, and the endless
        // yoyo brings it back each time.
        engine::Tweens::LocalMoveX(child, child->LocalPosition().x + dx, 1.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::Transform* on = child->Find("On");
        engine::Transform* off = child->Find("Off");
        if (btn == btn_Right.Get()) {
            rightOn = on ? on->GetGameObject() : nullptr;
            rightOff = off ? off->GetGameObject() : nullptr;
        } else {
            leftOn = on ? on->GetGameObject() : nullptr;
            leftOff = off ? off->GetGameObject() : nullptr;
        }
    }
    // Follows the loop so that the On and Off objects are already known to the refresh.
    FreshLeftRightBtn();
    if (SuperBoxBg)
        engine::Tweens::Scale(SuperBoxBg->GetTransform(), OnetoPoint, 1.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    ShowRedPoint();
    StartRoutine("waitToGetSignInRed", waitToGetSignInRed());
    // World positions, recorded at start before a reward show can move these objects.
    if (Card) CardInitPos = Card->GetTransform()->Position();
    if (Money) MoneyInitPos = Money->GetTransform()->Position();
    if (Gold) GoldInitPos = Gold->GetTransform()->Position();
    // The tab builds its stat rows itself: nothing else would.
    AddWeaponProp();
    CheckIsCouldGetNewWeapon();
}

void UIMainContentPanel::BindClicks() {
    // An unset button is skipped. Each handler gets its own copy of the function, since the bound
    // one ends with this call.
    auto bind = [](const engine::Ref<engine::GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f](engine::GameObject*) { f(); });
    };
    bind(btn_Sign, [this] { SignIn(); });
    bind(btn_Prize, [this] { Prize(); });
    bind(btn_Rank, [this] { Rank(); });
    bind(btn_Lucky, [this] { Lucky(); });
    bind(btn_Mission, [this] { Mission(); });
    // The bool tells the shared handler the direction: true is left, for pages and weapons alike.
    bind(btn_Left, [this] { LeftAndRight(true); });
    bind(btn_Right, [this] { LeftAndRight(false); });
    bind(btn_WeaponLeft, [this] { WeaponLeftAndRight(true); });
    bind(btn_WeaponRight, [this] { WeaponLeftAndRight(false); });
    bind(btn_StartGame, [this] { StartGame(); });
    bind(btn_BuyWeapon, [this] { OpenBuyWeapon(); });
    bind(btn_SuperDeal, [this] { OpenSuperDealPanel(); });
    bind(btn_TImeGain, [this] { OpenTimeGainPanel(); });
    bind(btn_Chapter1, [this] { Chapter(); });
    bind(btn_Chapter2, [this] { Chapter(); });
    bind(btn_LevelBox, [this] { OpenLevelUpBoxPanel(); });
}

// One table serves both directions, so each added listener has its matching removal; a new event
// needs just one line here. The flag makes repeated calls harmless, and OnDestroy does nothing if
// Start never ran.
void UIMainContentPanel::Listen(bool on) {
    if (listening_ == on) return;
    listening_ = on;
    // The method parameter is generic because the handlers differ in signature: some take nothing,
    // others a bool or an int.
    auto sub = [this, on](EventTypeEnum key, auto method) {
        if (on)
            EventCenter::AddListener(key, this, method);
        else
            EventCenter::RemoveListener(key, this, method);
    };
    using E = EventTypeEnum;
    sub(E::NewCloseMainContent, &UIMainContentPanel::ClosePanel);
    sub(E::FreshSignInRed, &UIMainContentPanel::FreshSignInRedPoint);
    sub(E::FreshRotateRed, &UIMainContentPanel::FreshRotateRedPoint);
    sub(E::FreshRankRed, &UIMainContentPanel::FreshRankRedPoint);
    sub(E::OutUseSuperWeapon, &UIMainContentPanel::OutChangeWeapon);
    sub(E::FreshWeaponItemLevel, &UIMainContentPanel::FreshLevel);
    sub(E::AddWeaponItem, &UIMainContentPanel::FreshGun);
}

void UIMainContentPanel::OnDestroy() { Listen(false); }

void UIMainContentPanel::OnEnter() {
    UIBase::OnEnter();
    _isGetNewWeapon = false;
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // OnExit leaves the panel at DontShowPos with alpha 0; this move and the alpha below undo
    // that.
    GetTransform()->SetLocalPosition(glm::vec3(0.f));
    // Pinned after the move to the origin, which would shift the pinned rectangle's centre.
    if (auto* rect = engine::RectTransform::Of(GetGameObject())) {
        // Anchored to all four sides, the panel follows the parent's size: in a parent 1080 high
        // it gets 1080 - 198 - 75 = 807 units.
        rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rect->SetOffsetMin({0.f, kBottomOffset});
        rect->SetOffsetMax({0.f, kTopOffset});
    }
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.f);
        canvasGroup->blocksRaycasts = true;
    }
    SetBgEffect(GetGameObject(), 1.f, 0.f, true);
    if (OpenTime == 0) {
        Save = SaveData::Instance();
        // Page and slot come from the saved level and are set before the level items are built.
        // The block runs once, as OpenTime is raised at its end.
        NowWhitch = RealWhitch = PageOf(Save->wave);
        NowIndex = SlotOf(Save->wave);
        if (LevelIconParent) Level1 = LevelIconParent->GetTransform()->ParentObject();
        if (LevelIconParent2) Level2 = LevelIconParent2->GetTransform()->ParentObject();
        AddLevelItem();
        SelfCompute();
        ++OpenTime;
    }
    FreshGunIndex();
    if (Star) Star->SetActive(false);
    if (_isFirstTime) {
        FreshMissionBox();
        _isFirstTime = false;
    }
    FreshGun();
}

void UIMainContentPanel::OnPause() { SetTouchable(false); }

void UIMainContentPanel::OnResume() { SetTouchable(true); }

void UIMainContentPanel::OnExit() {
    UIBase::OnExit();
    engine::Ref<UIMainContentPanel> self(this);
    // Unscaled, so the panel still closes when game time is slowed or stopped. It is moved away
    // only after it has collapsed, and the object stays active.
    engine::Tweens::ScaleY(GetTransform(), 0.f, kExitTime).SetUnscaled().OnComplete([self] {
        if (!self) return;
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    });
}

void UIMainContentPanel::ClosePanel() {
    // The object's name identifies the panel to the manager, so it must stay the name the panel
    // was pushed under.
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    GetGameObject()->SetActive(false);
}

// START plays the current level. Ignored before the entry gate opens, while a won box is still
// on its way to its slot (leaving then would lose it), and during its own fade: one load only.
void UIMainContentPanel::StartGame() {
    MediumManager* m = MediumManager::Instance();
    if (!m->CouldToStart || m->isOpenBoxPanel || starting_) return;
    starting_ = true;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    // The last level of the wave file is replayed once the player has passed it.
    int last = 0;
    // Takes the highest level number rather than the last entry, so the file's order does not
    // matter. With no data it stays 0, which switches the cap below off.
    if (auto data = m->Get())
        for (const auto& level : data->listLevelDatas) last = std::max(last, level.Level);
    int wave = SaveData::Instance()->wave;
    // With 60 as the last level, a saved level of 61 plays 60 and one of 12 plays 12. Set before
    // the jump, whose event reports this number.
    m->SelectWave = last > 0 && wave > last ? last : wave;
    // False stops the stamina meter's routine, which would otherwise go on updating during the
    // fade.
    EventCenter::Broadcast(EventTypeEnum::StartComputeTiLi, false);
    WaitToJumpScene();
}

void UIMainContentPanel::WaitToJumpScene() {
    // Captures nothing, so it can run at the end of the fade without relying on the panel.
    auto jump = [] {
        MediumManager* m = MediumManager::Instance();
        m->_gamestarttime = engine::DateTime::Now();
        asyncLoadingScene = engine::SceneManager::LoadSceneAsync("LoadingScene");
        if (asyncLoadingScene) asyncLoadingScene->SetAllowSceneActivation(true);
        AttributionEventManager::Instance()->SendEvent("stage_start",
                                                       {{"id", std::to_string(m->SelectWave)}});
    };
    // Without a cover image there is nothing to fade, so the load starts at once.
    if (!LoadToBattlePanel) {
        jump();
        return;
    }
    LoadToBattlePanel->GetGameObject()->SetActive(true);
    // Made transparent again after activation, so the fade starts from alpha 0. OutQuad darkens
    // quickly at first: halfway through, alpha is already 0.75.
    LoadToBattlePanel->SetColor({0.f, 0.f, 0.f, 0.f});
    engine::Tweens::Fade(LoadToBattlePanel.Get(), 1.f, kStartFade)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(jump);
}
