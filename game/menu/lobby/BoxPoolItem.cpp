/*
 * Drives the lobby's box slots from the save record, where level 0 means an empty slot. A routine
 * per filled slot compares the clock with the saved start time once a second and hands the result
 * to ChangeShow, which updates the bar, price and countdown or switches the slot to its ready
 * look. Whether the "Time" object is active is the shared sign of a locked box: Click and Open
 * both decide by it. Opening is split in two: OpenBox remembers the slot and pushes the panel, and
 * the HideOpenBox event later empties that slot.
 */
#include "menu/lobby/BoxPoolItem.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIBase.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
// Seconds that the buttons of a locked box stay up after a tap on it.
constexpr float kButtonsShown = 5.f;
// Zero-based position among the rows filtered in Start, not in the full language table, so adding
// or moving a "Main" row before it changes the text shown.
constexpr size_t kOpenText = 9;  // "Main" row of the open label
constexpr size_t kNoGoldTip = 2;
constexpr const char* kSlot = "Prefabs/Lobby/BoxSlot";
}  // namespace

std::string BoxPoolItem::FormatLeft(double left) {
    const int whole = static_cast<int>(left);
    const int h = whole / 3600;
    const int r = static_cast<int>(left - h * 3600);
    const int m = r / 60;
    const int s = static_cast<int>(left - h * 3600 - m * 60);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%02dh%02dm%02ds", h, m, s);
    else if (r >= 60)
        std::snprintf(text, sizeof text, "%02dm%02ds", m, s);
    else
        std::snprintf(text, sizeof text, "%02ds", s);
    return text;
}

// The level must be 1 to 3, since it indexes the rate table directly. The result is rounded down,
// then raised to 1: 1000 seconds on level 2 cost 1000 / 120, so 8 gold, and 45 seconds on level 1
// come to 0.75 and cost 1.
int BoxPoolItem::Price(int level, double left) {
    const int price = static_cast<int>(left * static_cast<double>(chuNum[level - 1]));
    return price < 1 ? 1 : price;
}

// Finds a child of slot i by its path. A bad index, a destroyed slot or a missing child all give
// null, which Show accepts, so callers can chain the two without tests.
GameObject* BoxPoolItem::Part(int i, const char* path) const {
    if (i < 0 || i >= static_cast<int>(BoxPoolList.size()) || !BoxPoolList[i]) return nullptr;
    engine::Transform* t = BoxPoolList[i]->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

static void Show(GameObject* go, bool on) {
    // An object already in the wanted state is left alone, which matters because the countdown
    // calls this every second.
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}

void BoxPoolItem::Start() {
    // Keeps only the "Main" rows, in their original order, because kOpenText counts within this
    // list.
    languageDatas.clear();
    for (const auto& row : MyGame::Instance()->m_languageDatas)
        if (row->Panel == "Main") languageDatas.push_back(row);
    Save = SaveData::Instance();
    MediumManager::Instance()->BoxPoolItem_ = this;
    EventCenter::AddListener(EventTypeEnum::AddNewBox, this, &BoxPoolItem::AddBox);
    EventCenter::AddListener(EventTypeEnum::HideOpenBox, this, &BoxPoolItem::HideOpenBox);
    EventCenter::AddListener(EventTypeEnum::AdOpenBoxCallBack, this, &BoxPoolItem::VideoCallBack);
    listening_ = true;
    BoxPoolList.clear();
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount() && i < kSlots; ++i) {
        // The slot has to be in the list before the calls below, as Part looks it up there by the
        // same index.
        BoxPoolList.push_back(t->GetChild(i)->GetGameObject());
        if (GameObject* time = Part(i, "Time")) timeText[i] = time->GetComponent<engine::Text>();
        // A save list shorter than the row counts as empty slots for the rest.
        const int level = i < static_cast<int>(Save->BoxList.size()) ? Save->BoxList[i] : 0;
        if (level != 0) {
            ShowBox(i);
            StartRoutine("FreshBox" + std::to_string(i), FreshBox(i));
            Bind(i);
            if (sliders[i]) {
                sliders[i]->SetValue(0.f);
                Show(sliders[i]->GetGameObject(), true);
            }
        } else {
            Show(Part(i, "Glow"), false);
            Show(Part(i, "Box"), false);
            Show(Part(i, "Time"), false);
            if (sliders[i]) Show(sliders[i]->GetGameObject(), false);
        }
    }
    // Marks the first setup as done; from here on OnEnable restarts the countdowns itself.
    ++enterTime;
}

void BoxPoolItem::OnEnable() {
    // The first enabling comes before Start, when the save record and the slots are not there yet,
    // and Start launches those countdowns on its own.
    if (enterTime == 0 || !Save) return;
    for (int i = 0; i < static_cast<int>(BoxPoolList.size()); ++i)
        if (i < static_cast<int>(Save->BoxList.size()) && Save->BoxList[i] != 0)
            StartRoutine("FreshBox" + std::to_string(i), FreshBox(i));
}

void BoxPoolItem::OnDestroy() {
    // An object destroyed before Start ran has registered nothing, so there is nothing to remove.
    if (!listening_) return;
    EventCenter::RemoveListener(EventTypeEnum::AddNewBox, this, &BoxPoolItem::AddBox);
    EventCenter::RemoveListener(EventTypeEnum::HideOpenBox, this, &BoxPoolItem::HideOpenBox);
    EventCenter::RemoveListener(EventTypeEnum::AdOpenBoxCallBack, this, &BoxPoolItem::VideoCallBack);
    listening_ = false;
}

// The glow, the picture of the slot's box and its countdown.
void BoxPoolItem::ShowBox(int i) {
    Show(Part(i, "Glow"), true);
    if (GameObject* box = Part(i, "Box")) {
        if (auto* img = box->GetComponent<engine::Image>())
            img->SetSprite(ResourceMananger::GetBoxSprite(Save->BoxList[i] - 1));
        Show(box, true);
    }
    Show(Part(i, "Time"), true);
}

// Each slot's buttons are bound once: binding again on every new box would run a tap twice.
void BoxPoolItem::Bind(int i) {
    // The flag belongs to the slot, not to the box in it, so the handlers outlive an opened box
    // and serve the next one.
    if (bound_[i]) return;
    bound_[i] = true;
    auto bind = [this, i](const char* path, void (BoxPoolItem::*method)(GameObject*)) {
        if (GameObject* b = Part(i, path))
            UIEventListener::GET(b)->OnClick +=
                UIEventListener::UIEventProxy([this, method](GameObject* go) { (this->*method)(go); });
    };
    bind("Box", &BoxPoolItem::Click);
    bind("btn_Open", &BoxPoolItem::Open);
    bind("btn_Video", &BoxPoolItem::ShowVideoReduceTime);
}

// Identifies the slot by the button's direct parent. A button nested deeper in the slot would not
// be found and would give -1, which the handlers treat as a tap to ignore.
int BoxPoolItem::IndexOf(GameObject* button) const {
    if (!button || !button->GetTransform()->Parent()) return -1;
    GameObject* slot = button->GetTransform()->Parent()->GetGameObject();
    for (int i = 0; i < static_cast<int>(BoxPoolList.size()); ++i)
        if (BoxPoolList[i].Get() == slot) return i;
    return -1;
}

engine::Routine BoxPoolItem::FreshBox(int i) {
    // The start time is read once, before the loop, so a new box needs its time stored before its
    // routine starts. Without a stored time the countdown begins now.
    const engine::DateTime start =
        i < static_cast<int>(Save->LastGetBoxTime.size()) ? Save->LastGetBoxTime[i] : engine::DateTime::Now();
    for (;;) {
        // The save is read again on each pass, so emptying the slot is enough to end this routine
        // at its next tick.
        if (i >= static_cast<int>(Save->BoxList.size()) || Save->BoxList[i] == 0) co_return;
        const int level = Save->BoxList[i];
        // Keeps the level within the three entries of the duration and price tables.
        if (level < 1 || level > 3) co_return;
        const float reduced = i < static_cast<int>(Save->BoxReduceTime.size()) ? Save->BoxReduceTime[i] : 0.f;
        // Time taken off by videos counts as time already passed. A level 2 box started 1000
        // seconds ago with one video has 2800 of 3600 seconds behind it: 800 are left, shown as
        // 13m20s, at a price of 6.
        const double elapsed = engine::DateTime::Now().SecondsSince(start) + reduced;
        const double duration = ReduceTime[level - 1];
        if (elapsed >= duration) {
            ChangeShow(i, true, "", elapsed, 1.f);
            // Hiding the countdown is what unlocks the slot: from now on Open asks for no gold.
            Show(Part(i, "Time"), false);
            if (sliders[i]) Show(sliders[i]->GetGameObject(), false);
            co_return;
        }
        ChangeShow(i, false, FormatLeft(duration - elapsed), elapsed,
                   static_cast<float>(elapsed) / static_cast<float>(duration));
        co_await engine::WaitSeconds(1.f);
    }
}

// Shows one state of the slot. When ready is true, the time, elapsed and fraction arguments are
// not used.
void BoxPoolItem::ChangeShow(int i, bool ready, const std::string& time, double elapsed, float fraction) {
    GameObject* open = Part(i, "btn_Open");
    if (ready) {
        if (GameObject* label = Part(i, "btn_Open/Open")) {
            if (auto* t = label->GetComponent<engine::Text>(); t && kOpenText < languageDatas.size())
                t->SetText(MediumManager::Instance()->NeedShowString(*languageDatas[kOpenText]));
            Show(label, true);
        }
        Show(Part(i, "btn_Open/Price"), false);
        Show(Part(i, "btn_Video"), false);
        Show(open, true);
        if (sliders[i]) Show(sliders[i]->GetGameObject(), false);
        // The lines below price the remaining time, which a finished box no longer has.
        return;
    }
    const int level = Save->BoxList[i];
    if (sliders[i]) {
        Show(sliders[i]->GetGameObject(), true);
        // The bar drains instead of filling: at a quarter of the duration it stands at 0.75.
        sliders[i]->SetValue(1.f - fraction);
    }
    if (textGold[i]) textGold[i]->SetText(std::to_string(Price(level, ReduceTime[level - 1] - elapsed)));
    if (timeText[i]) timeText[i]->SetText(time);
}

void BoxPoolItem::Click(GameObject* button) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    const int i = IndexOf(button);
    if (i < 0) return;
    Show(Part(i, "btn_Open"), true);
    GameObject* time = Part(i, "Time");
    // A box still counting down offers gold and video for a few seconds; a finished one offers
    // only the opening, and its button is not hidden again by a timer.
    if (time && time->ActiveSelf()) {
        Show(Part(i, "btn_Open/Price"), true);
        Show(Part(i, "btn_Video"), true);
        tt = BoxPoolList[i];
        StartRoutine(waitToOpenShow(BoxPoolList[i]));
    } else {
        Show(Part(i, "btn_Open/Open"), true);
        Show(Part(i, "btn_Video"), false);
    }
}

// Takes the slot by value, because the routine outlives the call that started it.
engine::Routine BoxPoolItem::waitToOpenShow(engine::Ref<GameObject> slot) {
    co_await engine::WaitSeconds(kButtonsShown);
    // The slot may have been destroyed during the wait.
    if (!slot) co_return;
    for (const char* path : {"btn_Open", "btn_Video"})
        if (engine::Transform* t = slot->GetTransform()->Find(path)) t->GetGameObject()->SetActive(false);
}

void BoxPoolItem::Open(GameObject* button) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    const int i = IndexOf(button);
    if (i < 0) return;
    GameObject* time = Part(i, "Time");
    // A finished box opens free of charge.
    if (!time || !time->ActiveSelf()) {
        OpenBox(i);
        return;
    }
    int price = 0;
    // The price is taken from the label rather than computed again, so the player pays the number
    // on the button even if a second has passed since it was drawn.
    const std::string shown = textGold[i] ? textGold[i]->GetText() : "";
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
    // The entire text has to be one number of at least 1. An empty label or trailing characters
    // end the tap with no opening and no charge.
    if (ec != std::errc() || end != shown.data() + shown.size() || price < 1) return;
    // Having exactly the price is enough.
    if (Save->ReviveGoldCoins < price) {
        MediumManager* m = MediumManager::Instance();
        if (UIBase* frame = UIManager::Instance()->GetUI(UIPanelType::UIMainPanel);
            frame && kNoGoldTip < m->languageDatasTips.size())
            frame->SetTips(m->NeedShowString(*m->languageDatasTips[kNoGoldTip]));
        return;
    }
    Show(Part(i, "btn_Open"), false);
    Show(Part(i, "btn_Video"), false);
    OpenBox(i);
    // Charged only when the opening screen really came up.
    UIManager* ui = UIManager::Instance();
    UIBase* opened = ui->GetUI(UIPanelType::UIOpenBoxPanel);
    if (!opened || ui->GetTopObj() != opened) return;
    Save->ReviveGoldCoins -= price;
    // Sent after the subtraction, so that a listener reading the balance gets the new one.
    EventCenter::Broadcast(EventTypeEnum::ShowGold);
}

// The slot index and the box level are stored before the panel is pushed, so they are already
// there while it comes up.
void BoxPoolItem::OpenBox(int index) {
    whitchIndex = index;
    MediumManager::Instance()->OpenWhitchBox = Save->BoxList[index];
    UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
}

void BoxPoolItem::HideOpenBox() {
    // With no opening pending the index is -1 and the event does nothing; resetting it at the end
    // makes a repeated event harmless.
    if (whitchIndex < 0 || whitchIndex >= static_cast<int>(BoxPoolList.size())) return;
    engine::Transform* slot = BoxPoolList[whitchIndex]->GetTransform();
    for (int c = 0; c < slot->ChildCount(); ++c) slot->GetChild(c)->GetGameObject()->SetActive(false);
    // Level 0 frees the slot and stops its countdown.
    Save->BoxList[whitchIndex] = 0;
    // Otherwise the next box in this slot would inherit the time saved by earlier videos.
    if (whitchIndex < static_cast<int>(Save->BoxReduceTime.size())) Save->BoxReduceTime[whitchIndex] = 0.f;
    whitchIndex = -1;
}

void BoxPoolItem::ShowVideoReduceTime(GameObject* button) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    const int i = IndexOf(button);
    if (i < 0) return;
    // The callback event carries no slot, so the tapped one is remembered here until the video
    // ends.
    showId = i;
    MediumManager* m = MediumManager::Instance();
    m->WhitchAds = 4;
    m->ShowVideo();
}

void BoxPoolItem::VideoCallBack() {
    // The slot may have been emptied between the tap and the end of the video.
    if (showId < 0 || showId >= static_cast<int>(Save->BoxList.size()) || Save->BoxList[showId] == 0) return;
    if (Save->BoxList[showId] == 1)
        OpenBox(showId);
    else if (showId < static_cast<int>(Save->BoxReduceTime.size()))
        Save->BoxReduceTime[showId] += 1800.f;
}

// Expects the save to hold the new box's level at i already, because ShowBox and FreshBox read it
// from there.
void BoxPoolItem::AddBox(int i) {
    if (i < 0 || i >= static_cast<int>(BoxPoolList.size()) || i >= static_cast<int>(Save->BoxList.size()))
        return;
    if (Save->LastGetBoxTime.size() < BoxPoolList.size()) Save->LastGetBoxTime.resize(BoxPoolList.size());
    // Has to come before FreshBox starts, or the countdown would run from the previous box's time.
    Save->LastGetBoxTime[i] = engine::DateTime::Now();
    ShowBox(i);
    StartRoutine("FreshBox" + std::to_string(i), FreshBox(i));
    Bind(i);
    // A new box has its full time ahead, and the bar shows what is left.
    if (sliders[i]) sliders[i]->SetValue(1.f);
}

// Builds the slots first and adds the component afterwards, since Start collects the row's
// children as its slots. The child names used here are the paths that Part and the lookups below
// search for, so a renamed part would silently stop working.
void BoxPoolItem::AddToFrame(GameObject* frame, float x, float y) {
    using namespace lobbyui;
    // The template is shared by all slots and is registered on first use.
    if (!engine::Templates::Has(kSlot))
        engine::Templates::Register(kSlot, [] {
            engine::Image* back =
                Img("BoxSlot", nullptr, {150.f, 126.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
            // The panel and the glow let presses through, leaving them to the box and the two
            // buttons.
            back->SetRaycastTarget(false);
            GameObject* slot = back->GetGameObject();
            Img("Glow", slot, {100.f, 100.f}, {-36.f, 16.f}, kWhite, "Sprites/Effects/Glow")
                ->SetRaycastTarget(false);
            Img("Box", slot, {64.f, 64.f}, {-36.f, 16.f}, kWhite, "Prefabs/BoxSprite/Box2");
            Label("Time", slot, "", {146.f, 24.f}, {0.f, -30.f}, 20);
            Bar("Slider", slot, {130.f, 10.f}, {0.f, -50.f}, kAccent);
            GameObject* open = Tap("btn_Open", slot, {68.f, 38.f}, {38.f, 34.f}, kGreen, "", 20);
            // The button starts with its price side showing and its text hidden; ChangeShow swaps
            // them once the box is ready.
            Label("Open", open, "", {68.f, 38.f}, {0.f, 0.f}, 18)->GetGameObject()->SetActive(false);
            GameObject* price = engine::UIFactory::CreateRect("Price", open, {68.f, 38.f}, {0.f, 0.f});
            Img("Icon", price, {22.f, 22.f}, {-20.f, 0.f}, kWhite, "Prefabs/MoneySprite/金条")
                ->SetRaycastTarget(false);
            Label("textGold", price, "", {44.f, 30.f}, {12.f, 0.f}, 18);
            open->SetActive(false);
            Tap("btn_Video", slot, {68.f, 30.f}, {38.f, -4.f}, kAccent, "AD", 18)->SetActive(false);
            return slot;
        });
    GameObject* row = engine::UIFactory::CreateRect("BoxPoolItem", frame, {470.f, 126.f}, {x, y});
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = engine::Templates::Instantiate(kSlot, row->GetTransform());
        slot->SetName("BoxSlot" + std::to_string(i));
        // Slots 150 wide, 160 apart at -160, 0 and 160, fill the row's width of 470 with gaps of
        // 10.
        engine::RectTransform::Of(slot)->SetAnchoredPosition({-160.f + 160.f * i, 0.f});
    }
    auto* pool = row->AddComponent<BoxPoolItem>();
    for (int i = 0; i < kSlots; ++i) {
        engine::Transform* slot = row->GetTransform()->GetChild(i);
        // The bar and the gold label are handed over here, while Start finds the countdown text by
        // itself.
        if (engine::Transform* s = slot->Find("Slider"))
            pool->sliders[i] = s->GetGameObject()->GetComponent<engine::Slider>();
        if (engine::Transform* g = slot->Find("btn_Open/Price/textGold"))
            pool->textGold[i] = g->GetGameObject()->GetComponent<engine::Text>();
    }
}
