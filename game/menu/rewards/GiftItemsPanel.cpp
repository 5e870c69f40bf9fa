/*
 * Runs a shop panel's timed gifts and its boxes for gold. BindItems finds the item parts and
 * attaches the presses; it belongs before StartTimers, because a routine whose gift is ready ends
 * at once and would not update a label bound later. Each routine counts down from a time in the
 * save, and the label it leaves behind decides whether a press is accepted. A claim stamps the
 * save and restarts the routine. The daily box is paid in a separate callback after a video, while
 * gold boxes are charged and opened directly.
 */
#include "menu/rewards/GiftItemsPanel.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Transform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "services/LogServerManager.h"

namespace {
constexpr int kTipShortOfGold = 2;

// "01h05m09s" for the whole seconds of `left`.
std::string Countdown(double left, int& h, int& m, int& s) {
    // Whole seconds in 64 bits: a clock set back by years overflows an int.
    const int64_t whole = static_cast<int64_t>(left);
    // For 3909.4 seconds h is 1, m is 309.4 / 60 cut to 5, and s is 3909 - 3600 - 300 = 9. Below
    // one second the text is already 00h00m00s although the gift is not ready yet.
    h = static_cast<int>(whole / 3600);
    m = static_cast<int>(static_cast<int64_t>(left - h * 3600.0) / 60);
    s = static_cast<int>(whole - h * int64_t{3600} - m * int64_t{60});
    // Three ints of up to 11 characters, three letters and the terminator need 37 bytes at most.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02dh%02dm%02ds", h, m, s);
    return buf;
}
}  // namespace

std::string GiftItemsPanel::Text(int i) const {
    if (i < 0 || i >= static_cast<int>(languageDatas.size()) || !languageDatas[i]) return "";
    return languageDatas[i]->English;
}

void GiftItemsPanel::LoadRows(const std::string& panel) {
    // Once rows are loaded, a later call does nothing, even with a different key.
    if (!languageDatas.empty()) return;
    for (const auto& row : MyGame::Instance()->m_languageDatas)
        if (row->Panel == panel) languageDatas.push_back(row);
}

void GiftItemsPanel::BindItems(const ItemPaths& paths) {
    ItemPool.clear();
    if (!Content) return;
    engine::Transform* t = Content->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) ItemPool.push_back(t->GetChild(i)->GetGameObject());
    for (const auto& ref : ItemPool) {
        engine::GameObject* item = ref.Get();
        const std::string& name = item->Name();
        if (name == "Free") {
            moneyText = FindPart<engine::Text>(item, paths.label);
            btn_GainGift = FindPart<engine::Image>(item, paths.giftButton);
            OnPress(Find(item, paths.giftButton), [this] { GetFreeReward(); });
        } else if (name == "DailyFree") {
            dailyMoneyText = FindPart<engine::Text>(item, paths.label);
            btn_DailyGain = FindPart<engine::Image>(item, paths.giftButton);
            image_Video = Find(item, paths.video);
            OnPress(Find(item, paths.giftButton), [this] { GetDailyReward(); });
        } else if (name == "Box3") {
            OnPress(Find(item, paths.buyButton), [this] { BuyBox(); });
        } else if (name == "BigBox") {
            OnPress(Find(item, paths.buyButton), [this] { BuyBigBox(); });
        }
    }
}

engine::GameObject* GiftItemsPanel::ItemNamed(const std::string& name) const {
    for (const auto& ref : ItemPool)
        if (ref && ref->Name() == name) return ref.Get();
    return nullptr;
}

void GiftItemsPanel::OnPress(engine::GameObject* go, std::function<void()> f) {
    if (!go) return;
    // Handlers add up, so binding the same object twice would run its action twice per press. The
    // action runs on press, not on release.
    UIEventListener::GET(go)->OnMouseDown +=
        UIEventListener::UIEventProxy([f = std::move(f)](engine::GameObject*) { f(); });
}

engine::GameObject* GiftItemsPanel::Find(engine::GameObject* root, const char* path) {
    if (!root) return nullptr;
    engine::Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void GiftItemsPanel::GoldPrice(engine::GameObject* button, const std::string& price) {
    using namespace lobbyui;
    Img("Gold", button, {44.f, 44.f}, {-70.f, 0.f}, kWhite, "Prefabs/MoneySprite/金条")
        ->SetRaycastTarget(false);
    Label("Price", button, price, {160.f, 60.f}, {30.f, 0.f}, 36);
}

void GiftItemsPanel::StartTimers() {
    // Stopping first keeps a repeated start from leaving two routines of one name running.
    StopTimers();
    StartRoutine("waitToGetGift", waitToGetGift());
    StartRoutine("waitToGetDailyGift", waitToGetDailyGift());
}

void GiftItemsPanel::StopTimers() {
    StopRoutine("waitToGetGift");
    StopRoutine("waitToGetDailyGift");
}

bool GiftItemsPanel::ShowTimer(double left, engine::Text* label, engine::Image* button,
                               engine::GameObject* video, int& h, int& m, int& s) {
    if (left <= 0) {
        // This text is also the gate: both claim methods compare the label with kReady, so showing
        // another text here would block the claims.
        if (label) label->SetText(kReady);
        if (button) button->SetSprite(green_Sprite);
        if (video) video->SetActive(true);
        return true;
    }
    // The routines come through here every frame while waiting, so the sprite is set only when it
    // differs.
    if (button && button->GetSprite() != red_sprite) button->SetSprite(red_sprite);
    if (video && video->ActiveSelf()) video->SetActive(false);
    if (label) label->SetText(Countdown(left, h, m, s));
    return false;
}

engine::Routine GiftItemsPanel::waitToGetGift() {
    if (!save) save = SaveData::Instance();
    // The time is read once per run, so a new claim takes effect only when the routine is
    // restarted.
    LastTime = save->LastGainRewardTime;
    CanGain = false;
    while (true) {
        nowTime = engine::DateTime::Now();
        // A claim 3291 seconds ago leaves 7200 - 3291 = 3909, shown as 01h05m09s. If the clock is
        // set back to before the claim, the difference is negative and the wait exceeds two hours.
        TimeCha = kFreePeriod - nowTime.SecondsSince(LastTime);
        if (ShowTimer(TimeCha, moneyText.Get(), btn_GainGift.Get(), nullptr, hour, minute, second)) {
            CanGain = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine GiftItemsPanel::waitToGetDailyGift() {
    if (!save) save = SaveData::Instance();
    DailyLastTime = save->LastDailyRewardGainTime;
    DailyCanGain = false;
    while (true) {
        DailyNowTIme = engine::DateTime::Now();
        // A box taken 40000 seconds ago leaves 43200 - 40000 = 3200, shown as 00h53m20s.
        DailyTimeCha = kDailyPeriod - DailyNowTIme.SecondsSince(DailyLastTime);
        if (ShowTimer(DailyTimeCha, dailyMoneyText.Get(), btn_DailyGain.Get(), image_Video.Get(), dhour,
                      dminute, dsecond)) {
            DailyCanGain = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void GiftItemsPanel::GetFreeReward() {
    if (!moneyText || moneyText->GetText() != kReady) return;
    if (!save) save = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
    m->AddPlayerMoney(kFreeMoney, true, false);
    EventCenter::Broadcast(EventTypeEnum::OutSideCloseRed, 1);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::DropMoney);
    // The stamp must precede the restart below; with the old time the routine would find the gift
    // ready again.
    save->LastGainRewardTime = engine::DateTime::Now();
    m->LogFreeReward();
    StopRoutine("waitToGetGift");
    StartRoutine("waitToGetGift", waitToGetGift());
}

void GiftItemsPanel::GetDailyReward() {
    if (!dailyMoneyText || dailyMoneyText->GetText() != kReady) return;
    MediumManager* m = MediumManager::Instance();
    // The code tells the video's reward which gift to pay. Nothing is paid or stamped here, so
    // without the callback the box stays ready.
    m->WhitchAds = kDailyBoxAds;
    m->ShowVideo();
}

void GiftItemsPanel::GetDailyRewardCallBack() {
    if (!save) save = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    // The level is set before the push so that it is in place when the box panel opens.
    m->OpenWhitchBox = kDailyBoxLevel;
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
    EventCenter::Broadcast(EventTypeEnum::OutSideCloseRed, 2);
    save->LastDailyRewardGainTime = engine::DateTime::Now();
    m->LogDailyReward();
    if (auto* log = LogServerManager::Instance()) log->LogStringEvent("广告_每日2级箱");
    // A closed shop shows no timer; its next entry starts one.
    StopRoutine("waitToGetDailyGift");
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine("waitToGetDailyGift", waitToGetDailyGift());
}

void GiftItemsPanel::Buy(int price, int level) {
    SaveData* s = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    // Gold equal to the price is enough: 200 gold buys the level-3 box and leaves 0. When short,
    // the fail sound plays even if the tip row is missing.
    if (s->ReviveGoldCoins < price) {
        const auto& tips = m->languageDatasTips;
        if (kTipShortOfGold < static_cast<int>(tips.size()) && tips[kTipShortOfGold])
            SetTips(tips[kTipShortOfGold]->English);
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::ClickFail);
        return;
    }
    m->AddPlayerGold(-price, true, false);
    m->OpenWhitchBox = level;
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
}

void GiftItemsPanel::CloseShop() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, std::string("0"));
    // The countdowns do not resume by themselves; opening the shop again needs StartTimers.
    StopTimers();
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    GetGameObject()->SetActive(false);
}
