/*
 * Runs the frame around the lobby's tabs: the header counters, the bottom buttons, the red badges
 * and the tutorial's jump into battle. OnEnter loads the save and the language rows that Start
 * then turns into texts; Start also binds the clicks, subscribes to the events and opens the tab
 * recorded in MediumManager. A tab press pushes the panel, while SetBtnClick moves the highlight
 * and tells the other tabs to close. Badge counts live in a and b, and two polling routines share
 * isOver and isDailyOver because they write to one gift badge. Subscriptions last until OnDestroy.
 */
#include "menu/lobby/UIMainPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/ExpDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/StageSpriteDataManager.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/TiLiManager.h"
#include "services/AttributionEventManager.h"

using engine::GameObject;

namespace {
constexpr int kTopLevel = 101;  // the last row of the experience table
// Two hours, counted from the last time the reward was taken.
constexpr double kFreeGiftSeconds = 7200;
// Twelve hours, counted from the last daily reward.
constexpr double kDailyBoxSeconds = 43200;
// Seconds between two looks at the clock, so a gift badge can light up to half a minute late.
constexpr float kGiftRecheck = 30.f;
// Fight power that has to be gained since the last rank reward before the rank badge lights.
constexpr int kRankRewardStep = 10;
constexpr float kSparkScale = 0.02f;
constexpr float kSparkLife = 1.f;
constexpr float kBurstLife = 3.f;
constexpr float kJumpFade = 0.4f;
constexpr float kAvatarRecheck = 20.f;

// Accepts an unset reference and skips the call when the object's own flag already matches, so
// repeated refreshes do not toggle anything. The flag says nothing about inactive parents.
void ShowObj(const engine::Ref<GameObject>& go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
bool AnyNonZero(const std::vector<int>& v) {
    for (int x : v)
        if (x != 0) return true;
    return false;
}
// Adds 1 for each nonzero entry, whatever its value, and looks at no more than limit entries. For
// {3, 0, 1} a limit of 2 gives 1 and a limit of 27 gives 2.
int CountNonZero(const std::vector<int>& v, size_t limit) {
    int n = 0;
    for (size_t i = 0; i < v.size() && i < limit; ++i) n += v[i] != 0;
    return n;
}
}  // namespace

// Makes the frame visible and touchable on entry. The save and the language rows are loaded on the
// first entry; Start's SetContent needs those rows, so this has to run before it.
void UIMainPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.f);
        canvasGroup->blocksRaycasts = true;
    }
    if (!saveData) {
        saveData = SaveData::Instance();
        languageDatas.clear();
        // Keeps the "Main" rows in table order. SetContent and the tips address them by position,
        // so inserting a row in the table shifts the texts that follow.
        for (const auto& row : MyGame::Instance()->m_languageDatas)
            if (row->Panel == "Main") languageDatas.push_back(row);
        UpdateCharacterRank();
    }
    MediumManager::Instance()->CouldToStart = false;
    WaitToEnterScene();
}

// One-time setup, and its order matters: texts, clicks and events first, then the header and
// badges, then the button map, and the opening tab after that.
void UIMainPanel::Start() {
    // The time scale is global, so a value left by an earlier scene would still apply here.
    engine::Time::SetTimeScale(1.f);
    SetContent();
    // Skips controls that are not assigned and wraps a plain function in the listener's type,
    // dropping the clicked object. Handlers are added with +=, so binding the same control twice
    // would run its action twice.
    auto bind = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f](GameObject*) { f(); });
    };
    bind(btn_Weapon, [this] {
        Weapon();
        SetBtnClick(btn_Weapon.Get());
        if (FailTipsPar) FailTipsPar->Stop();
    });
    bind(btn_Shop, [this] {
        Shop();
        SetBtnClick(btn_Shop.Get());
        CloseFailtips();
    });
    bind(btn_Money, [this] {
        GotoMoneyPanel();
        SetBtnClick(btn_Money.Get());
        CloseFailtips();
    });
    // This field holds an Image, so it is checked before its game object is taken; bind can test
    // the object but not the image it came from.
    if (image_Avatar) bind(image_Avatar->GetGameObject(), [this] { OpenAvatar(); });
    bind(btn_Prop, [this] {
        OpenPropPanel();
        SetBtnClick(btn_Prop.Get());
    });
    bind(btn_Stage, [this] {
        OpenStagePanel(false);
        SetBtnClick(btn_Stage.Get());
    });
    // Controls the template gives the frame's uncalled operations.
    bind(btn_Setting, [this] { Setting(); });
    bind(btn_FreeGift, [this] { OpenFreeGift(); });
    bind(btn_SuperGift, [this] { ShowNewPlayerGift(); });
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    Listen(true);
    AudioMananger::GetAudioMananger()->BGMPlay("SelectBgm");
    saveData = SaveData::Instance();
    // Emptied first so the list holds no duplicates. Children without an Image are left out, so a
    // position in the list need not equal the child index.
    images_Strength.clear();
    if (StrengthBg)
        for (int i = 0; i < StrengthBg->GetTransform()->ChildCount(); ++i)
            if (auto* img = StrengthBg->GetTransform()->GetChild(i)->GetComponent<engine::Image>())
                images_Strength.push_back(img);
    Init();
    if (auto* meter = GetGameObject()->GetComponentInChildren<TiLiManager>()) meter->Enter();
    StartRoutine("waitToComputeRed", waitToComputeRed());
    StartRoutine("waitToComputeRed2", waitToComputeRed2());
    ComputeRedPoint();
    // Has to come before ComputeEnterOpen: SetBtnClick looks the button up in this map and returns
    // quietly when it is absent, which would leave the opening tab without a highlight.
    SetBtnChild();
    ComputeEnterOpen();
    MediumManager* m = MediumManager::Instance();
    // NeedShowAd is consumed in both branches. With NeedShowEnterAd still false, the first pass
    // sets it and goes on to clear the pool; a later pass that finds both set clears NeedShowAd
    // and returns at once.
    if (saveData->NeedShowEnterAd && m->NeedShowAd) {
        m->NeedShowAd = false;
        return;
    }
    if (!saveData->NeedShowEnterAd && m->NeedShowAd) {
        saveData->NeedShowEnterAd = true;
        m->NeedShowAd = false;
    }
    ObjectPool::Instance()->ClearAll();
}

// One list for subscribing and unsubscribing, in the order the frame subscribes.
void UIMainPanel::Listen(bool on) {
    // The flag makes repeated calls harmless: a second Listen(true) adds nothing, and destroying a
    // panel that never subscribed removes nothing.
    if (listening_ == on) return;
    listening_ = on;
    // The method parameter is generic because the handlers differ in their arguments. Adding and
    // removing go through the same list, so a new event cannot be subscribed without also being
    // released.
    auto sub = [this, on](EventTypeEnum key, auto method) {
        if (on)
            EventCenter::AddListener(key, this, method);
        else
            EventCenter::RemoveListener(key, this, method);
    };
    using E = EventTypeEnum;
    sub(E::SetTitleText, &UIMainPanel::SetTitleText);
    sub(E::ShowMoney, &UIMainPanel::ShowMoney);
    sub(E::OutSideCloseRed, &UIMainPanel::ClosePointOutside);
    sub(E::SetAvatar, &UIMainPanel::SetAvatar);
    sub(E::NewSkillRedPoint, &UIMainPanel::ComputeRedPoint);
    sub(E::SingleChangeRedPoint, &UIMainPanel::ChangeRed);
    sub(E::ShowGold, &UIMainPanel::FreshGold);
    sub(E::ShowMoneyPurchasePar, &UIMainPanel::LoadObjToShow);
    sub(E::TutorialOutStartWave, &UIMainPanel::Play);
    sub(E::TutorialOpenSignIn, &UIMainPanel::TutorialOpenSignIn);
    sub(E::TutorialOutOpenWeapon, &UIMainPanel::Weapon);
    // UpdateCharacterRank is overloaded, so the cast is needed to choose the version that takes a
    // rank and a direction.
    sub(E::UpdateCharacterTitleRank,
        static_cast<void (UIMainPanel::*)(int, bool)>(&UIMainPanel::UpdateCharacterRank));
    sub(E::HideNewPlayerGift, &UIMainPanel::HideNewPlayerGift);
    sub(E::ShowPower, &UIMainPanel::FreshPower);
}

// The event centre outlives this panel, so its handlers must be removed before the object goes
// away.
void UIMainPanel::OnDestroy() { Listen(false); }

// The calendar is pushed now and the guide a frame later, so the guide comes above it.
void UIMainPanel::TutorialOpenSignIn() {
    UIManager::Instance()->PushPanel(UIPanelType::UISignInPanel);
    StartRoutine(waitToShowGuide());
}

// A frame later: the guide pops itself right after asking for the calendar.
engine::Routine UIMainPanel::waitToShowGuide() {
    co_await engine::NextFrame();
    UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
}

void UIMainPanel::Update() {
    // The guide waits at step 3 until the sign-in calendar is gone.
    MediumManager* m = MediumManager::Instance();
    // signInReturned_ is a latch: ReturnMain is raised once, on the first frame at step 3 where
    // the calendar is gone, and the stack is not searched again after that.
    if (m->now_Step == 3 && !signInReturned_) {
        UIManager* ui = UIManager::Instance();
        UIBase* signIn = ui->GetUI(UIPanelType::UISignInPanel);
        // The manager can still know a panel that is no longer open, so finding the object is not
        // enough; it must also be missing from the stack to count as closed.
        if (!signIn ||
            std::find(ui->panelStack.begin(), ui->panelStack.end(), signIn) == ui->panelStack.end()) {
            signInReturned_ = true;
            m->ReturnMain = true;
        }
    }
    // A spark wherever the pointer goes down.
    if (!engine::Input::PrimaryPointerDown()) return;
    TemplateAsset spark = ResourceMananger::GetParticle(GameEnum::ParticleType::ClickParticle);
    engine::Transform* parent = GetTransform()->Parent();
    if (!spark || !parent) return;
    glm::vec2 local = UIManager::Instance()->CurrMousePosition(GetTransform(), nullptr);
    // Taken from the pool with a life of one second, so quick tapping can reuse old sparks instead
    // of creating new objects.
    GameObject* obj = ObjectPool::Instance()->CreateObject("click", spark, kSparkLife, true);
    if (!obj) return;
    engine::Transform* t = obj->GetTransform();
    // The parent is set first because the position and scale below are relative to it.
    t->SetParent(parent, false);
    t->SetLocalPosition({local.x, local.y, 0.f});
    t->SetLocalScale(glm::vec3(kSparkScale));
    obj->SetActive(true);
    // A spark from the pool may have played before, so it is started explicitly.
    if (auto* p = obj->GetComponentInChildren<engine::ParticleSystem>()) p->Play();
}

// ---- Header ----

void UIMainPanel::SetContent() {
    // Fetches the text of the nth "Main" row in the current language. A missing row is logged and
    // gives an empty string, so a short table costs a label but not the whole screen.
    auto row = [this](size_t i) -> std::string {
        if (i >= languageDatas.size()) {
            engine::Log::Error("LanguageData: no \"Main\" row " + std::to_string(i));
            return "";
        }
        return MediumManager::Instance()->NeedShowString(*languageDatas[i]);
    };
    SetText(text_PowerTitle, row(0));
    SetText(text_SkillTitle, row(5));
    SetText(text_WeaponTitle, row(6));
    SetText(text_ShopTitle, row(7));
    SetText(text_RankMao, row(3) + ":");
}

void UIMainPanel::Init() {
    SaveData* s = saveData;
    SetText(text_NowMoney, std::to_string(s->PlayerMoney));
    SetText(text_NowGold, std::to_string(s->ReviveGoldCoins));
    SetText(text_NowLevel, std::to_string(s->PlayerLevel));
    // The bar measures progress against the next level's row. At level 100 that is row 101; at 101
    // there is no further row, so the last one is used again.
    auto next = ExpDataManager::GetExpInfo(s->PlayerLevel == kTopLevel ? kTopLevel : s->PlayerLevel + 1);
    // A missing row or a zero requirement leaves the bar as it is, which avoids dividing by zero.
    // The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0.
    if (slider_Exp && next && next->Exp != 0)
        slider_Exp->SetValue(static_cast<float>(s->PlayerExp) / static_cast<float>(next->Exp));
    if (image_Avatar) image_Avatar->SetSprite(ResourceMananger::GetAvatarSprite(s->PlayerAvatar));
    FreshPower();
}

void UIMainPanel::ShowMoney() { SetText(text_NowMoney, std::to_string(SaveData::Instance()->PlayerMoney)); }

void UIMainPanel::FreshGold() {
    SetText(text_NowGold, std::to_string(SaveData::Instance()->ReviveGoldCoins));
}

void UIMainPanel::FreshPower() {
    SetText(text_Name, std::to_string(SaveData::Instance()->FightPower));
    // The rank badge depends on fight power, so it is worked out again whenever the shown power
    // changes.
    GetFreshRankRedPoint();
}

void UIMainPanel::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
    if (image_Avatar) image_Avatar->SetSprite(std::move(sprite));
}

// Shows the stored rank when the save is first loaded. Zero means no rank yet and gives dashes
// with the sprite for badge 9.
void UIMainPanel::UpdateCharacterRank() {
    int r = SaveData::Instance()->LastRank;
    if (r == 0) {
        SetText(text_RankNum, "--------");
        if (img_titleRank) img_titleRank->SetSprite(ResourceMananger::GetMilitarySprite(9));
        return;
    }
    // A negative stored rank takes this branch too, as it always has.
    SetText(text_RankNum, std::to_string(r));
    // One badge covers 10,000 ranks: 9,999 gives 0, 25,000 gives 2 and 99,999 gives 9. Larger
    // ranks are held at 9 so the index does not run past it.
    if (img_titleRank)
        img_titleRank->SetSprite(ResourceMananger::GetMilitarySprite(r > 99999 ? 9 : r / 10000));
}

// Handles a rank that arrives by event. Unlike the version above it also sets the arrow, turned
// upside down by a y scale of -1 for a fall, and shows a negative rank as "1" with badge 0.
void UIMainPanel::UpdateCharacterRank(int rank, bool isUp) {
    if (titleRankUpOrDown) titleRankUpOrDown->GetTransform()->SetLocalScale({1.f, isUp ? 1.f : -1.f, 1.f});
    std::string text;
    int badge;
    if (rank < 0) {
        text = "1";
        badge = 0;
    } else if (rank == 0) {
        text = "--------";
        badge = 9;
    } else {
        text = std::to_string(rank);
        badge = rank > 99999 ? 9 : rank / 10000;
    }
    SetText(text_RankNum, text);
    if (img_titleRank) img_titleRank->SetSprite(ResourceMananger::GetMilitarySprite(badge));
}

// Sends the badge state both ways, so a false switches it off again. With a last rewarded power of
// 115, the badge lights from 125 on.
void UIMainPanel::GetFreshRankRedPoint() {
    SaveData* s = SaveData::Instance();
    EventCenter::Broadcast(EventTypeEnum::FreshRankRed,
                           s->FightPower - s->LastAddRankPower >= kRankRewardStep);
}

// ---- Tabs ----

void UIMainPanel::OpenTab(UIPanelType type) {
    // Pressing the tab that is already open does nothing, which keeps the same panel from being
    // pushed twice in a row.
    if (NowPanelType == type) return;
    NowPanelType = type;
    UIManager::Instance()->PushPanel(type);
}

// The flag decides whether a click is heard. The tab button and the opening tab both pass false,
// so the stage tab opens silently, unlike the other four.
void UIMainPanel::OpenStagePanel(bool NeedClick) {
    if (NeedClick) AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    OpenTab(UIPanelType::UIMainContentPanel);
}

void UIMainPanel::Weapon() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    OpenTab(UIPanelType::UIWeaponPanel);
}

void UIMainPanel::Shop() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    OpenTab(UIPanelType::UIShopPanel);
}

void UIMainPanel::OpenPropPanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    OpenTab(UIPanelType::UIPropPanel);
}

void UIMainPanel::GotoMoneyPanel() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    // Set before the panel is pushed, so the panel finds the value when it opens.
    MediumManager::Instance()->ShowWhitchBuyBox = 0;
    OpenTab(UIPanelType::UIBuyGiftPanel);
}

// Moves the highlight to the pressed button and asks the other tabs to close. A button missing
// from the map, or one already highlighted, ends the call before any event is sent.
void UIMainPanel::SetBtnClick(GameObject* button) {
    auto it = BottomBtnDic.find(button);
    if (it == BottomBtnDic.end() || !it->second) return;
    engine::Image* image = it->second.Get();
    if (NowClickBtnImage.Get() == image) return;
    auto select = [](engine::Image* img, bool on) {
        if (!img) return;
        // The highlight is a child named "Select"; a button without one still counts as selected
        // but shows no change.
        if (engine::Transform* s = img->GetTransform()->Find("Select")) s->GetGameObject()->SetActive(on);
    };
    select(NowClickBtnImage.Get(), false);
    NowClickBtnImage = image;
    select(image, true);
    using E = EventTypeEnum;
    // Every tab but the pressed one gets its close event. Pressing btn_Shop sends the events for
    // money, main content, weapon and prop, and holds back NewCloseSkill, which is the one paired
    // with that button.
    if (button != btn_Money.Get()) EventCenter::Broadcast(E::NewCloseMoney);
    if (button != btn_Stage.Get()) EventCenter::Broadcast(E::NewCloseMainContent);
    if (button != btn_Weapon.Get()) EventCenter::Broadcast(E::TutorialOutCloseWeapon);
    if (button != btn_Shop.Get()) EventCenter::Broadcast(E::NewCloseSkill);
    if (button != btn_Prop.Get()) EventCenter::Broadcast(E::NewCloseProp);
}

// Maps each bottom button to its Image, keyed by the object's address. Unassigned buttons are
// skipped, and the map must be rebuilt if the buttons are replaced.
void UIMainPanel::SetBtnChild() {
    BottomBtnDic.clear();
    for (const auto* b : {&btn_Stage, &btn_Weapon, &btn_Shop, &btn_Prop, &btn_Money})
        if (*b) BottomBtnDic[b->Get()] = (*b)->GetComponent<engine::Image>();
}

// Opens the tab another screen asked for through Taggle. The highlight is set first here, so the
// close events go out before the new panel is pushed.
void UIMainPanel::ComputeEnterOpen() {
    MediumManager* m = MediumManager::Instance();
    switch (m->Taggle) {
        case TaggleEnum::MainContent:
            SetBtnClick(btn_Stage.Get());
            OpenStagePanel(false);
            break;
        case TaggleEnum::Weapon:
            SetBtnClick(btn_Weapon.Get());
            Weapon();
            break;
        // The names are shifted against the buttons: Skill opens the tab of btn_Shop, while Shop
        // further down opens the one of btn_Money.
        case TaggleEnum::Skill:
            SetBtnClick(btn_Shop.Get());
            Shop();
            break;
        case TaggleEnum::Prop:
            SetBtnClick(btn_Prop.Get());
            OpenPropPanel();
            break;
        case TaggleEnum::Shop:
            SetBtnClick(btn_Money.Get());
            GotoMoneyPanel();
            break;
    }
    // The request is used up, so the next entry falls back to the stage tab unless something sets
    // it again.
    m->Taggle = TaggleEnum::MainContent;
}

void UIMainPanel::CloseFailtips() {
    if (FailTipsPar && FailTipsPar->IsPlaying()) FailTipsPar->Stop();
}

// ---- Badges ----

void UIMainPanel::ComputeRedPoint() {
    // Both counters are rebuilt from the save; ChangeRed later counts them down one at a time
    // without a new scan.
    a = 0;
    b = 0;
    SaveData* s = SaveData::Instance();
    // With nothing new in either list, both badges go off and the weapon tab is not told to add
    // items.
    if (!AnyNonZero(s->NewNewSkill) && !AnyNonZero(s->NewNewWeapon)) {
        ShowObj(image_WeaponRed, false);
        ShowObj(image_SkillRed, false);
        return;
    }
    // The limits cap how far each list is read. A lone mark at index 30 of the weapon list passes
    // the test above, but a is still 0 and the badge is hidden below.
    a = CountNonZero(s->NewNewWeapon, 27);
    b = CountNonZero(s->NewNewSkill, 11);
    if (a > 0) {
        SetText(text_WeaponRed, std::to_string(a));
        ShowObj(image_WeaponRed, true);
        // Raised before the broadcast, so a listener that checks the flag while handling the event
        // already sees it.
        MediumManager::Instance()->NeedAddItemNum = true;
        EventCenter::Broadcast(EventTypeEnum::AddWeaponItem);
    } else {
        ShowObj(image_WeaponRed, false);
    }
    if (b > 0) {
        SetText(text_SkillRed, std::to_string(b));
        ShowObj(image_SkillRed, true);
    } else {
        ShowObj(image_SkillRed, false);
    }
}

// Updates one badge after an item has been looked at, or clears a whole badge with removeall. The
// weapon version of that also wipes the marks in the save, so the next full count stays at zero.
void UIMainPanel::ChangeRed(bool weapon, bool removeall) {
    if (removeall && weapon) {
        for (int& x : SaveData::Instance()->NewNewWeapon) x = 0;
        a = 0;
        ShowObj(image_WeaponRed, false);
        return;
    }
    if (removeall) {
        ShowObj(image_SkillRed, false);
        return;
    }
    // A reference, so the decrement lands in the member itself. From 3 the badge shows "2"; from 1
    // the count reaches 0 and the badge is hidden. The marks in the save are not touched here.
    int& count = weapon ? a : b;
    --count;
    ShowObj(weapon ? image_WeaponRed : image_SkillRed, count > 0);
    SetText(weapon ? text_WeaponRed : text_SkillRed, std::to_string(count));
}

// Polls for the two-hour gift and ends once it is due, leaving isOver set. The badge is shared
// with waitToComputeRed2, so each routine checks the other's flag before it writes the number or
// hides the badge.
engine::Routine UIMainPanel::waitToComputeRed() {
    for (;;) {
        engine::DateTime now = engine::DateTime::Now();
        NowTIme = now.Ticks();
        LastTime = SaveData::Instance()->LastGainRewardTime.Ticks();
        if (now.SecondsSince(SaveData::Instance()->LastGainRewardTime) >= kFreeGiftSeconds) {
            ShowObj(image_RedPoint, true);
            // Only the case of two ready gifts is written here. With one ready, the other routine
            // writes "1" on its pass, because it sees isOver set.
            if (isDailyOver) SetText(text_Red, "2");
            isOver = true;
            co_return;
        }
        // This gift is not due, but the other may be. Then the badge stays on and shows one; it is
        // hidden when neither is ready.
        if (isDailyOver)
            SetText(text_Red, "1");
        else
            ShowObj(image_RedPoint, false);
        co_await engine::WaitSeconds(kGiftRecheck);
    }
}

// The twelve-hour counterpart of the routine above, with the two flags in swapped roles. A change
// to the badge rules has to be made in both.
engine::Routine UIMainPanel::waitToComputeRed2() {
    for (;;) {
        engine::DateTime now = engine::DateTime::Now();
        DailyNowTime = now.Ticks();
        DailyLastTime = SaveData::Instance()->LastDailyRewardGainTime.Ticks();
        if (now.SecondsSince(SaveData::Instance()->LastDailyRewardGainTime) >= kDailyBoxSeconds) {
            ShowObj(image_RedPoint, true);
            if (isOver) SetText(text_Red, "2");
            isDailyOver = true;
            co_return;
        }
        if (isOver)
            SetText(text_Red, "1");
        else
            ShowObj(image_RedPoint, false);
        co_await engine::WaitSeconds(kGiftRecheck);
    }
}

// Takes a collected gift off the shared badge: 1 stands for the two-hour gift, any other number
// for the daily one. If the other gift is still ready the badge stays with "1", otherwise it goes
// off.
void UIMainPanel::ClosePointOutside(int num) {
    if (num == 1) {
        isOver = false;
    } else {
        isDailyOver = false;
        if (isOver) {
            SetText(text_Red, "1");
            return;
        }
    }
    if (isDailyOver)
        SetText(text_Red, "1");
    else
        ShowObj(image_RedPoint, false);
}

// ---- Other controls ----

void UIMainPanel::LoadObjToShow(int whitch) {
    // Numbers 1 to 3 choose an effect and its key; for another number, or an effect that is not
    // assigned, just the sound is played.
    engine::Ref<engine::ParticleSystem> p;
    std::string key;
    if (whitch == 1) p = MoneyParticle, key = "MoneyParticle";
    if (whitch == 2) p = CoinsParticle, key = "CoinsParticle";
    if (whitch == 3) p = TiLiParticle, key = "TiLiParticle";
    if (p) {
        engine::Transform* t = p->GetTransform();
        // The effect is shown for three seconds with the parent, position and scale of the
        // original, so moving that in the template moves the burst as well.
        UIManager::Instance()->LoadObjToShow(key, p->GetGameObject(), kBurstLife, t->Parent(),
                                             t->LocalPosition(), t->LocalScale());
    }
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::DropMoney);
}

void UIMainPanel::OpenAvatar() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UIAvatarPanel);
}

void UIMainPanel::Setting() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UISettingPanel);
}

void UIMainPanel::OpenFreeGift() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UIFreeFiveGiftPanel);
}

void UIMainPanel::ShowNewPlayerGift() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PushPanel(UIPanelType::UISuperGiftBox);
}

// Opens the same panel as ShowNewPlayerGift but without the click sound.
void UIMainPanel::StartSuperGift() { UIManager::Instance()->PushPanel(UIPanelType::UISuperGiftBox); }

void UIMainPanel::Back() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
}

// The object's name is what the manager uses to close it, so the name must match the one the panel
// is known by.
void UIMainPanel::OnClosePanel() { UIManager::Instance()->PopPanel(GetGameObject()->Name()); }

void UIMainPanel::setBlackImageTween(int i) {
    // Converts between two ways of counting: i and bgi start at 0, the table's rows and sprite
    // numbers at 1. For i = 2 row 3 is read, and a SpriteNum of 5 gives bgi 4. Without a row bgi
    // keeps its value.
    if (auto row = StageSpriteDataManager::GetStageSpriteInfo(i + 1)) bgi = row->SpriteNum - 1;
    if (!black_Image) return;
    // The callbacks run after this call has returned, so they hold a reference they can test in
    // case the panel has been destroyed meanwhile.
    engine::Ref<UIMainPanel> self(this);
    engine::Tweens::Fade(black_Image.Get(), 1.f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self || !self->black_Image) return;
        // Black rises in 0.2 seconds, holds for 0.1 and clears in 0.2, so canclick is set half a
        // second after the call.
        engine::Tweens::Fade(self->black_Image.Get(), 0.f, 0.2f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(0.1f)
            .OnComplete([self] {
                if (self) self->canclick = true;
            });
    });
}

void UIMainPanel::GetPropMoneyToSetShake() {
    int L = SaveData::Instance()->LevelUpBuyTime;
    // The price grows with the number of purchases and is cut down to a whole number. L = 0 gives
    // 2000 + 1.05 * 10 = 2010.5, so 2010; L = 9 gives 2000 + 10.5 * 100 = 3050.
    NeedSpendMoney = static_cast<int>(2000.0 + (L + 1 + (L + 1) * 0.05) * (L * 10.0 + 10.0));
    // The routine calls this method again after its wait, so the two form a loop that checks every
    // 20 seconds while the money lasts. Once it falls short, the named routine is stopped.
    if (SaveData::Instance()->PlayerMoney >= NeedSpendMoney)
        StartRoutine("waitToLetAvatarShake", waitToLetAvatarShake());
    else
        StopRoutine("waitToLetAvatarShake");
}

engine::Routine UIMainPanel::waitToLetAvatarShake() {
    co_await engine::WaitSeconds(kAvatarRecheck);
    GetPropMoneyToSetShake();
}

engine::Routine UIMainPanel::waitToOpenTips() {
    // One of three bubbles is picked below, so fewer than three entries means there is nothing to
    // choose from.
    if (transforms.size() < 3) co_return;
    int k = engine::Random::RangeExclusive(0, 3);
    engine::Transform* bubble = transforms[k].Get();
    if (!bubble) co_return;
    auto* img = bubble->GetGameObject()->GetComponent<engine::Image>();
    engine::Transform* tipT = bubble->Find("TipsText");
    auto* tip = tipT ? tipT->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    // Bubbles 0 to 2 take the "Main" rows 11 to 13. With a shorter table the bubble keeps the text
    // it already has.
    if (tip && 11 + k < static_cast<int>(languageDatas.size()))
        tip->SetText(MediumManager::Instance()->NeedShowString(*languageDatas[11 + k]));
    // Picture and text are made transparent before the bubble is switched on, so it does not flash
    // at full strength ahead of the fade.
    if (img) img->SetColor({1.f, 1.f, 1.f, 0.f});
    if (tip) tip->SetColor({1.f, 1.f, 1.f, 0.f});
    bubble->GetGameObject()->SetActive(true);
    if (img) engine::Tweens::Fade(img, 1.f, 0.5f);
    if (tip) engine::Tweens::Fade(tip, 1.f, 0.5f);
    // The wait includes the half-second fade in, so the tip stands at full strength for about 3.5
    // seconds. The second wait lets the fade out finish before the bubble is switched off.
    co_await engine::WaitSeconds(4.f);
    if (img) engine::Tweens::Fade(img, 0.f, 0.5f);
    if (tip) engine::Tweens::Fade(tip, 0.f, 0.5f);
    co_await engine::WaitSeconds(0.5f);
    bubble->GetGameObject()->SetActive(false);
}

// The tutorial's launch: one press only, however often the event comes during the fade.
void UIMainPanel::Play() {
    if (jumping_) return;
    jumping_ = true;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    SaveData::Instance()->isopenGuide = true;
    WaitToJumpScene();
}

void UIMainPanel::WaitToJumpScene() {
    if (!LoadToBattlePanel) return;
    // The overlay is kept inactive so it does not block touches; it must be active for the fade to
    // be seen.
    LoadToBattlePanel->GetGameObject()->SetActive(true);
    // Stops a fade still running on the overlay, so two tweens do not pull on the same alpha.
    // Tweens are looked up by target pointer, hence the cast to the interface that Fade works on.
    engine::Tweens::Kill(static_cast<engine::IAlphaTarget*>(LoadToBattlePanel.Get()));
    engine::Tweens::Fade(LoadToBattlePanel.Get(), 1.f, kJumpFade)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([] {
            // The callback captures nothing and goes through the managers, so it does not depend
            // on this panel still being alive when the fade ends.
            MediumManager* m = MediumManager::Instance();
            // The start time is stored before the scene change, so it marks the end of the fade
            // and leaves out the loading time that follows.
            m->_gamestarttime = engine::DateTime::Now();
            UIManager::Instance()->LoadScene("LoadingScene");
            AttributionEventManager::Instance()->SendEvent("stage_start",
                                                           {{"id", std::to_string(m->SelectWave)}});
        });
}
