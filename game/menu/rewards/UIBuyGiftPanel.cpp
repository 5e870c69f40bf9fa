/*
 * Runs the gift shop page, either in the lobby's money tab or full screen over a battle. OnEnter
 * picks the layout from MediumManager::ShowWhitchBuyBox, loads the text rows on the first entry,
 * binds the item cards once and then starts the timers. The item handling comes from the base
 * class GiftItemsPanel, and the part names passed to it must match the objects RegisterTemplate
 * builds. The page closes on its back button or on a NewCloseMoney event, and OnExit hides it and
 * resets the time scale.
 */
#include "menu/rewards/UIBuyGiftPanel.h"

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"

using engine::GameObject;

namespace {
constexpr float kPop = 0.04f;
// Row of the "Gift" texts used both for the page's own title and for the SetTitleText broadcast.
constexpr int kTitleRow = 2;

}  // namespace

void UIBuyGiftPanel::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    OnPress(btn_Back.Get(), [this] { Close(); });
    // The flag pairs these registrations with the removals in OnDestroy. A second registration
    // would run the handlers twice for one event, and one left behind would point at a destroyed
    // panel.
    if (!listening_) {
        EventCenter::AddListener(EventTypeEnum::NewCloseMoney, this, &UIBuyGiftPanel::Close);
        EventCenter::AddListener(EventTypeEnum::MoneyPanelFreeBox, this,
                                 &UIBuyGiftPanel::GetDailyRewardCallBack);
        listening_ = true;
    }
}

void UIBuyGiftPanel::OnDestroy() {
    if (!listening_) return;
    EventCenter::RemoveListener(EventTypeEnum::NewCloseMoney, this, &UIBuyGiftPanel::Close);
    EventCenter::RemoveListener(EventTypeEnum::MoneyPanelFreeBox, this,
                                &UIBuyGiftPanel::GetDailyRewardCallBack);
    listening_ = false;
}

void UIBuyGiftPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPop);
    const bool revive = MediumManager::Instance()->ShowWhitchBuyBox == kReviveLayout;
    // Over the battle the shop covers the whole screen; in the lobby it fills the tab's place.
    if (revive) {
        if (auto* rect = engine::RectTransform::Of(GetGameObject())) rect->Stretch();
    } else {
        progressui::PinTab(GetGameObject());
    }
    // OpenTime is 0 only until the first entry. The rows are loaded here, ahead of the Text calls
    // below that ask for the title, and later entries reuse them.
    if (OpenTime == 0) {
        save = SaveData::Instance();
        OpenTime = 1;
        LoadRows("Gift");
    }
    if (Bg2) Bg2->SetActive(true);
    if (btn_Back) btn_Back->SetActive(revive);
    if (text_Title2) text_Title2->SetText(Text(kTitleRow));
    EventCenter::Broadcast(EventTypeEnum::SetTitleText, Text(kTitleRow));
    GetItem();
    StartTimers();
}

void UIBuyGiftPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPop);
    if (Bg2 && Bg2->ActiveSelf()) Bg2->SetActive(false);
    if (btn_Back && btn_Back->ActiveSelf()) btn_Back->SetActive(false);
    // Sets normal speed whatever the scale was on entry, in both layouts. Code that wants the game
    // to stay paused after the shop closes has to set the scale again.
    engine::Time::SetTimeScale(1.f);
    MediumManager::Instance()->OpenFirstPanel[0] = true;
}

void UIBuyGiftPanel::GetItem() {
    // OnEnter calls this on each entry; the flag limits the binding to one run per panel object.
    if (itemsBound_) return;
    itemsBound_ = true;
    BindItems({"Button7", "Button7/Money", "Button7/Video", "Button7"});
    // The template builds the BigBox card with an empty caption, and its title is filled in here.
    // A layout without that label is left untitled.
    if (auto* title = FindPart<engine::Text>(ItemNamed("BigBox"), "Title")) title->SetText("Super Box");
}

void UIBuyGiftPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIBuyGiftPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIBuyGiftPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIBuyGiftPanel>();
        p->canvasGroup = group;
        engine::Image* bg2 = Img("Bg2", root, {0.f, 0.f}, {0.f, 0.f}, kBackdrop);
        engine::RectTransform::Of(bg2->GetGameObject())->Stretch();
        p->Bg2 = bg2->GetGameObject();
        p->text_Title2 = Label("text_Title2", p->Bg2.Get(), "", {900.f, 70.f}, {0.f, 320.f}, 52,
                               engine::TextAnchor::MiddleCenter, kGold);
        GameObject* content =
            engine::UIFactory::CreateRect("Content", p->Bg2.Get(), {1720.f, 580.f}, {0.f, -40.f});
        p->Content = content;

        // Returns the Button7 object rather than the card, so that callers can hang a label, a
        // video icon or a price under it. That is what makes up the paths "Button7/Money" and
        // "Button7/Video" used in GetItem; renaming a part here means changing them there.
        const auto item = [&](const char* name, float x, const std::string& caption,
                              const std::string& picture, const std::string& amount,
                              const std::string& button) {
            GameObject* card =
                Img(name, content, {400.f, 560.f}, {x, 0.f}, kCard, "Sprites/UI/Panel")->GetGameObject();
            Label("Title", card, caption, {380.f, 60.f}, {0.f, 226.f}, 38, engine::TextAnchor::MiddleCenter,
                  kGold);
            Img("Icon", card, {180.f, 180.f}, {0.f, 70.f}, kWhite, picture)->SetRaycastTarget(false);
            Label("Amount", card, amount, {380.f, 50.f}, {0.f, -66.f}, 34);
            return Img("Button7", card, {300.f, 100.f}, {0.f, -196.f}, kWhite, button)->GetGameObject();
        };
        // The cards stand 430 apart, at -645, -215, 215 and 645, and are 400 wide, which leaves
        // gaps of 30. The outer edges reach 845 on each side, just inside Content's half width of
        // 860.
        GameObject* free =
            item("Free", -645.f, "Free Money", "Prefabs/MoneySprite/111", "× 500", "Sprites/UI/ButtonRed");
        Label("Money", free, "", {280.f, 80.f}, {0.f, 0.f}, 36);
        GameObject* daily = item("DailyFree", -215.f, "Daily Box", "Prefabs/BoxSprite/Box3", "Level 2",
                                 "Sprites/UI/ButtonRed");
        Label("Money", daily, "", {220.f, 80.f}, {30.f, 0.f}, 36);
        Img("Video", daily, {56.f, 56.f}, {-112.f, 0.f}, kWhite, "Prefabs/Gift/Video")
            ->SetRaycastTarget(false);
        GoldPrice(item("Box3", 215.f, "Box", "Prefabs/BoxSprite/Box4", "Level 3", "Sprites/UI/ButtonGreen"),
                  "200");
        GoldPrice(item("BigBox", 645.f, "", "Prefabs/BoxSprite/Box5", "Level 4", "Sprites/UI/ButtonGreen"),
                  "1800");

        // A child of root and not of Bg2, so hiding Bg2 does not hide it; OnExit switches off both
        // for that reason.
        p->btn_Back = Tap("btn_Back", root, {90.f, 90.f}, {860.f, 320.f}, kRed, "X", 40, "Sprites/UI/Knob");
        p->btn_Back->SetActive(false);
        p->red_sprite = engine::Resources::LoadSprite("Sprites/UI/ButtonRed");
        p->green_Sprite = engine::Resources::LoadSprite("Sprites/UI/ButtonGreen");
        return root;
    });
}
