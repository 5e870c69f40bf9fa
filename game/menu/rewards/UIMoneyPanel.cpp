/*
 * Shows a shop window of four item cards and hides it by moving it out of view with zero alpha.
 * Start wires the back button and hides the items that are sold abroad only. Each OnEnter undoes
 * the parking, loads the text rows, sends the title and starts the timers, while the items are
 * bound and captioned on the first opening alone. OnExit collapses the window and then parks it.
 * RegisterTemplate builds the object tree whose names the binding and the captions rely on.
 */
#include "menu/rewards/UIMoneyPanel.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
// Seconds for the pop-in and for the collapse, after which OnExit parks the panel.
constexpr float kPop = 0.04f;
constexpr int kForeignOnlyFrom = 2;  // items from the third on are sold abroad only

void Caption(GameObject* item, const std::string& text) {
    if (auto* t = GiftItemsPanel::FindPart<engine::Text>(item, "Bg/Title/Name")) t->SetText(text);
}
}  // namespace

void UIMoneyPanel::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    OnPress(btn_Back.Get(), [this] { ClosePanel(); });
    // Goes by child position, so the template's build order matters: with Free, DailyFree, Box3
    // and BigBox as children 0 to 3, the first two stay and both boxes are hidden.
    if (MediumManager::Instance()->language != LanguageManager::IsForeigner && Content) {
        engine::Transform* t = Content->GetTransform();
        for (int i = kForeignOnlyFrom; i < t->ChildCount(); ++i)
            t->GetChild(i)->GetGameObject()->SetActive(false);
    }
}

void UIMoneyPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // Brings back the position and the alpha that the parking in OnExit changed.
    GetTransform()->SetLocalPosition(glm::vec3(0.f));
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.f);
        canvasGroup->blocksRaycasts = true;
    }
    if (Bg) SetBgEffect(Bg.Get(), 1.f, kPop, true);
    // The rows are loaded ahead of the title and of GetItem, which both take text from them.
    LoadRows("Shop");
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, Text(kTitleRow));
    GetItem();
    StartTimers();
}

void UIMoneyPanel::OnExit() {
    UIBase::OnExit();
    // Runs when the collapse ends, by which time the panel may be gone, hence the tested Ref. With
    // no Bg to animate it is called directly.
    auto park = [self = engine::Ref<UIMoneyPanel>(this)] {
        if (!self) return;
        if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
        self->GetTransform()->SetLocalPosition(self->DontShowPos);
    };
    if (!Bg) {
        park();
        return;
    }
    // On scaled time, unlike the gift shop's collapse.
    engine::Tweens::ScaleY(Bg->GetTransform(), 0.f, kPop).OnComplete(park);
}

void UIMoneyPanel::GetItem() {
    // Later openings leave the items as first bound, captions included.
    if (itemsBound_) return;
    itemsBound_ = true;
    save = SaveData::Instance();
    // These paths match the names that RegisterTemplate gives below each item, so a rename has to
    // touch both.
    BindItems({"ChoiceButton", "ChoiceButton/NowStatusText", "ChoiceButton/Video", "BuyButton"});
    Caption(ItemNamed("Free"), Text(0));
    Caption(ItemNamed("DailyFree"), Text(1));
    Caption(ItemNamed("Box3"), Text(2));
    Caption(ItemNamed("BigBox"), "Super Box");
}

void UIMoneyPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIMoneyPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIMoneyPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIMoneyPanel>();
        p->canvasGroup = group;
        engine::Image* shade = Img("Shade", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f});
        engine::RectTransform::Of(shade->GetGameObject())->Stretch();
        GameObject* bg =
            Img("Bg", root, {1600.f, 900.f}, {0.f, 0.f}, kWhite, "Sprites/UI/Panel")->GetGameObject();
        p->Bg = bg;
        Label("Title", bg, "SHOP", {700.f, 70.f}, {0.f, 390.f}, 52, engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Back = Tap("btn_Back", bg, {84.f, 84.f}, {740.f, 390.f}, kRed, "X", 38, "Sprites/UI/Knob");
        GameObject* content = engine::UIFactory::CreateRect("Content", bg, {1500.f, 700.f}, {0.f, -40.f});
        p->Content = content;

        // Item rows: a caption bar "Bg/Title/Name" over a picture, and one button at the bottom.
        const auto item = [&](const char* name, float x, const std::string& picture, const char* button,
                              const std::string& sprite) {
            // Cards 350 wide stand 370 apart with centres from -555 to 555, which leaves gaps of
            // 20 and fits 1460 into the 1500 of Content.
            GameObject* it = engine::UIFactory::CreateRect(name, content, {350.f, 640.f}, {x, 0.f});
            GameObject* card =
                Img("Bg", it, {350.f, 640.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
            GameObject* title = Img("Title", card, {330.f, 70.f}, {0.f, 270.f}, kBar)->GetGameObject();
            Label("Name", title, "", {320.f, 60.f}, {0.f, 0.f}, 34, engine::TextAnchor::MiddleCenter, kGold);
            Img("Icon", card, {170.f, 170.f}, {0.f, 60.f}, kWhite, picture)->SetRaycastTarget(false);
            // Hands back the button, not the item, so that the caller can hang the labels and the
            // price on it.
            return Img(button, it, {290.f, 100.f}, {0.f, -230.f}, kWhite, sprite)->GetGameObject();
        };
        GameObject* free =
            item("Free", -555.f, "Prefabs/MoneySprite/111", "ChoiceButton", "Sprites/UI/ButtonRed");
        Label("NowStatusText", free, "", {270.f, 80.f}, {0.f, 0.f}, 34);
        GameObject* daily =
            item("DailyFree", -185.f, "Prefabs/BoxSprite/Box3", "ChoiceButton", "Sprites/UI/ButtonRed");
        Label("NowStatusText", daily, "", {210.f, 80.f}, {30.f, 0.f}, 34);
        // The icon covers -136 to -80 across the button, and the label, shifted right by 30,
        // starts at -75, so the two don't overlap.
        Img("Video", daily, {56.f, 56.f}, {-108.f, 0.f}, kWhite, "Prefabs/Gift/Video")
            ->SetRaycastTarget(false);
        GoldPrice(item("Box3", 185.f, "Prefabs/BoxSprite/Box4", "BuyButton", "Sprites/UI/ButtonGreen"),
                  "200");
        GoldPrice(item("BigBox", 555.f, "Prefabs/BoxSprite/Box5", "BuyButton", "Sprites/UI/ButtonGreen"),
                  "1800");

        p->red_sprite = engine::Resources::LoadSprite("Sprites/UI/ButtonRed");
        p->green_Sprite = engine::Resources::LoadSprite("Sprites/UI/ButtonGreen");
        return root;
    });
}
