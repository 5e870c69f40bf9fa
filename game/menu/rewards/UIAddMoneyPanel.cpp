/*
 * Shows the chapter's money and gold offers and starts a rewarded video for the one chosen. Each
 * entry recomputes both amounts from the chapter number and stores them in MediumManager, the
 * state this panel shares with the code that pays. A press then sets the reward code there and
 * starts the video. Nothing here adds currency, and starting a video does not close the panel.
 */
#include "menu/rewards/UIAddMoneyPanel.h"

#include <functional>

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"
#include "foundation/UIEventListener.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kPopTime = 0.04f;
}

void UIAddMoneyPanel::Start() {
    auto click = [](const engine::Ref<GameObject>& go, std::function<void()> f) {
        // A button the layout lacks is skipped, so the remaining ones still get their handlers.
        if (go)
            UIEventListener::GET(go.Get())->OnClick +=
                UIEventListener::UIEventProxy([f = std::move(f)](GameObject*) { f(); });
    };
    click(btn_Close, [this] { ClosePanel(); });
    click(btn_Bg, [this] { ClosePanel(); });
    // Button 1 is the gold offer and button 2 the money offer; the template has to build them in
    // the same pairing.
    click(btn_ShowAd1, [this] { ShowAdAddGold(); });
    click(btn_ShowAd2, [this] { ShowAdAddMoney(); });
}

void UIAddMoneyPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
    Fresh();
}

void UIAddMoneyPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
}

// With NowStage at 4 this gives 4 * 300 = 1200 money and 4 * 3 = 12 gold. The labels and the
// stored ChapterMoney and ChapterGold come from the same two numbers, so a change to one must
// reach the other or the text will differ from the stored reward.
void UIAddMoneyPanel::Fresh() {
    MediumManager* m = MediumManager::Instance();
    money = m->NowStage * kMoneyPerChapter;
    gold = m->NowStage * kGoldPerChapter;
    m->ChapterMoney = money;
    m->ChapterGold = gold;
    if (text_Gold) text_Gold->SetText("+" + std::to_string(gold));
    if (text_Money) text_Money->SetText("+" + std::to_string(money));
}

void UIAddMoneyPanel::ShowAdAddMoney() {
    MediumManager* m = MediumManager::Instance();
    // ShowVideo takes no argument, so the reward code has to be in WhitchAds before the call.
    m->WhitchAds = kMoneyVideo;
    m->ShowVideo();
}

void UIAddMoneyPanel::ShowAdAddGold() {
    MediumManager* m = MediumManager::Instance();
    m->WhitchAds = kGoldVideo;
    m->ShowVideo();
}

void UIAddMoneyPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIAddMoneyPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIAddMoneyPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIAddMoneyPanel>();
        p->canvasGroup = group;
        engine::Image* bg = Img("btn_Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        // Stretched over the whole root, so that a press beside the box lands on it and closes the
        // panel.
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        p->btn_Bg = bg->GetGameObject();
        GameObject* box =
            Img("Panel", root, {900.f, 560.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        Label("Title", box, "CHAPTER REWARD", {700.f, 70.f}, {0.f, 220.f}, 46,
              engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Close = Tap("btn_Close", box, {80.f, 80.f}, {400.f, 230.f}, kRed, "X", 36);
        // One offer: the currency picture, its amount and the video button under it.
        auto offer = [&](float x, const char* picture, const char* text, engine::Ref<engine::Text>& amount,
                         const char* button, engine::Ref<GameObject>& btn) {
            GameObject* card =
                Img(std::string("Offer") + button, box, {340.f, 260.f}, {x, 20.f}, kCard)->GetGameObject();
            Img("Icon", card, {120.f, 120.f}, {0.f, 40.f}, kWhite, picture)->SetRaycastTarget(false);
            amount = Label(text, card, "", {320.f, 60.f}, {0.f, -70.f}, 44, engine::TextAnchor::MiddleCenter,
                           kWhite);
            // The button hangs on the box, not on the card, so its y counts from the middle of the
            // box. The card spans 150 down to -110 and the button -135 down to -225, which leaves
            // 25 between them.
            btn = Tap(button, box, {300.f, 90.f}, {x, -180.f}, kAccent, "WATCH AD", 32);
        };
        offer(-200.f, "Prefabs/MoneySprite/金条", "text_Gold", p->text_Gold, "btn_ShowAd1", p->btn_ShowAd1);
        offer(200.f, "Prefabs/MoneySprite/111", "text_Money", p->text_Money, "btn_ShowAd2", p->btn_ShowAd2);
        return root;
    });
}
