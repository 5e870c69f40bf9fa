/*
 * Derives the stamina count from the clock rather than counting pips up: the save holds the moment
 * when all pips are full, and a routine turns the time left into lit pips and a countdown each
 * frame. AddToFrame builds the meter with a single pip; Enter completes the row, subscribes to
 * StartComputeTiLi and starts the routine. A broadcast of that event with false stops the routine
 * and one with true starts it again. The popup opens on its video page, and closing that page
 * leads to an information page from which the popup can be dismissed.
 */
#include "menu/lobby/TiLiManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
constexpr const char* kPip = "Prefabs/Lobby/TiLiPip";
}  // namespace

void TiLiManager::Enter() {
    // The save pointer doubles as the first-entry flag, so the pips are cloned and the listener is
    // added once, however often Enter is called.
    if (!save) {
        save = SaveData::Instance();
        TiLiList.clear();
        if (TiLi && Content) {
            TiLiList.push_back(TiLi);
            // Starts at 1 because the template pip is already in the list: 1 original and 19
            // clones make 20. List order matters, since the routine lights the pips from index 0
            // upwards.
            for (int k = 1; k < kPips; ++k)
                TiLiList.push_back(engine::Templates::Clone(TiLi.Get(), Content->GetTransform()));
        }
        EventCenter::AddListener(EventTypeEnum::StartComputeTiLi, this, &TiLiManager::waitComputeTiLi);
        listening_ = true;
    }
    // Runs on every entry, not just the first, because the routine ends by itself once the meter
    // is full and may also have been stopped by the event.
    waitComputeTiLi(true);
}

// Both the event handler and Enter's way to start counting. Start and stop must use the same
// routine name, or the stop would miss the running routine.
void TiLiManager::waitComputeTiLi(bool start) {
    if (start)
        StartRoutine("ComputeTiLi", ComputeTiLi());
    else
        StopRoutine("ComputeTiLi");
}

engine::Routine TiLiManager::ComputeTiLi() {
    for (;;) {
        const engine::DateTime now = engine::DateTime::Now();
        NowTime = now.Ticks();
        FullTiLiTime = save->FullTiLiTime.Ticks();
        // A full time that has passed or is exactly now counts as full. The routine then ends
        // instead of idling, so a later change of the full time shows only after
        // waitComputeTiLi(true) is called again.
        if (now >= save->FullTiLiTime) {
            save->Player_TiLi = kPips;
            if (text_Time) text_Time->SetText("(MAX)");
            for (auto& pip : TiLiList)
                if (pip) pip->SetActive(true);
            co_return;
        }
        timecha = save->FullTiLiTime.SecondsSince(now);
        // The pip now refilling is not counted, hence the extra minus 1. With 1500 s left, 1500 /
        // 600 truncates to 2, so 20 - 1 - 2 gives 17 lit pips; with 30 s left the division gives 0
        // and 19 are lit.
        const int count = kPips - 1 - static_cast<int>(timecha / kPipSeconds);
        // The loop runs every frame, but the record, the log and the pips are touched only when
        // the count differs from the last one handled.
        if (count != TiliNum) {
            save->Player_TiLi = count;
            TiliNum = count;
            engine::Log::Info(std::to_string(count));
            // Index k is lit when k is below the count, so 17 lights indexes 0 to 16. Pips already
            // in the right state are left alone, which avoids needless activation changes.
            for (int k = 0; k < static_cast<int>(TiLiList.size()); ++k)
                if (TiLiList[k] && TiLiList[k]->ActiveSelf() != (k < count))
                    TiLiList[k]->SetActive(k < count);
        }
        // The remainder within the current pip is what the player sees: 1500 s left gives 300 s,
        // shown as "05:00", and 754 s gives 154 s, shown as "02:34".
        lasttime = std::fmod(timecha, kPipSeconds);
        Minute = static_cast<int>(lasttime / 60.0);
        second = static_cast<int>(std::fmod(lasttime, 60.0));
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", Minute, second);
        if (text_Time) text_Time->SetText(text);
        co_await engine::NextFrame();
    }
}

// Only logs that it stopped here. The subscription outlasts a disable and is dropped in OnDestroy.
void TiLiManager::OnDisable() { engine::Log::Info("这里停了"); }

void TiLiManager::OnDestroy() {
    // The flag covers a meter destroyed before its first Enter, which has nothing to unsubscribe.
    // Key, object and method repeat those given to AddListener.
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::StartComputeTiLi, this, &TiLiManager::waitComputeTiLi);
    listening_ = false;
}

void TiLiManager::AddToFrame(GameObject* frame, float x, float y) {
    using namespace lobbyui;
    // The pip template is shared by name, so it is registered only when absent and a second meter
    // reuses it.
    if (!engine::Templates::Has(kPip))
        engine::Templates::Register(kPip, [] {
            engine::Image* pip = Img("TiLi", nullptr, {7.f, 22.f}, {0.f, 0.f}, kGreen, "Prefabs/Lobby/TiLi1");
            // Pips lie over the meter's tappable image; without this they could take the press
            // meant for it.
            pip->SetRaycastTarget(false);
            return pip->GetGameObject();
        });
    GameObject* meter = Tap("btn_TiLi", frame, {200.f, 66.f}, {x, y}, kCard, "", 20, "Sprites/UI/Panel");
    auto* m = meter->AddComponent<TiLiManager>();
    GameObject* content = engine::UIFactory::CreateRect("Content", meter, {184.f, 24.f}, {0.f, 12.f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    // Twenty pips of 7 with 19 gaps of 2 take 140 + 38 = 178 units, which fits the 184 wide
    // content. A change to the pip count, width or spacing has to keep that sum in range.
    row->spacing = 2.f;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    m->Content = content;
    // Only the first pip is made here; Enter clones it for the rest.
    m->TiLi = engine::Templates::Instantiate(kPip, content->GetTransform());
    m->text_Time = Label("text_Time", meter, "", {184.f, 26.f}, {0.f, -16.f}, 20);
    UIEventListener::GET(meter)->OnClick += UIEventListener::UIEventProxy(
        [](GameObject*) { UIManager::Instance()->PushPanel(UIPanelType::UITiLiPanel); });
}

// ---- Refill popup ----

void UITiLiPanel::Start() {
    // Buttons that are not set are skipped, so a partly filled panel can still start.
    auto bind = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
    };
    bind(btn_Close, [this] { ClosePanel(); });
    bind(btn_Bg, [this] { ClosePanel(); });
    bind(btn_CloseAdsPanel, [this] { CloseBgAndShow(); });
    bind(btn_Watch, [this] { ShowVideo(); });
}

// Every opening resets the popup to the video page, whichever page was showing when it last
// closed.
void UITiLiPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    if (Bg2) Bg2->SetActive(true);
    if (Bg1) Bg1->SetActive(false);
}

void UITiLiPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPop);
}

// Ignored while the video page is up, so a tap on the backdrop cannot dismiss it. The player first
// goes through CloseBgAndShow, which hides Bg2, and then the same tap closes the popup.
void UITiLiPanel::ClosePanel() {
    if (Bg2 && Bg2->ActiveSelf()) return;
    UIBase::ClosePanel();
}

void UITiLiPanel::CloseBgAndShow() {
    if (Bg2) Bg2->SetActive(false);
    if (Bg1) Bg1->SetActive(true);
}

void UITiLiPanel::ShowVideo() {
    MediumManager* m = MediumManager::Instance();
    // Set before the call so that the request's number is already in place when the video is asked
    // for. No pips are granted in this method.
    m->WhitchAds = 14;
    m->ShowVideo();
}

void UITiLiPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UITiLiPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UITiLiPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UITiLiPanel>();
        p->canvasGroup = group;
        // Given no size because the stretch on the next line makes it cover the whole root. It is
        // created before both pages, and catches taps beside them.
        engine::Image* bg = Img("btn_Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_Bg = bg->GetGameObject();
        GameObject* bg1 =
            Img("Bg1", root, {760.f, 460.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", bg1, "STAMINA", {600.f, 60.f}, {0.f, 170.f}, 44, engine::TextAnchor::MiddleCenter,
              kGold);
        Label("Text", bg1, "One pip refills every 10 minutes.", {680.f, 50.f}, {0.f, 40.f}, 30);
        Img("Pip", bg1, {40.f, 80.f}, {0.f, -70.f}, kGreen, "Prefabs/Lobby/TiLi1")->SetRaycastTarget(false);
        // The card reaches 380 by 230 from its centre and the button, at (350, 200) with a half
        // size of 35, reaches 385 by 235, so it overhangs the corner by 5 units.
        p->btn_Close = Tap("btn_Close", bg1, {70.f, 70.f}, {350.f, 200.f}, kRed, "X", 34, "Sprites/UI/Knob");
        p->Bg1 = bg1;
        // Has the same size and place as Bg1, which works because OnEnter leaves only one of the
        // two active.
        GameObject* bg2 =
            Img("Bg2", root, {760.f, 460.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", bg2, "REFILL STAMINA", {600.f, 60.f}, {0.f, 170.f}, 44,
              engine::TextAnchor::MiddleCenter, kGold);
        Label("Text", bg2, "Watch a video for 5 pips.", {680.f, 50.f}, {0.f, 60.f}, 30);
        p->btn_Watch = Tap("btn_Watch", bg2, {300.f, 90.f}, {0.f, -60.f}, kGreen, "WATCH", 34);
        p->btn_CloseAdsPanel =
            Tap("btn_CloseAdsPanel", bg2, {70.f, 70.f}, {350.f, 200.f}, kRed, "X", 34, "Sprites/UI/Knob");
        p->Bg2 = bg2;
        return root;
    });
}
