// The skill tab's template: a grid of skill cards under a sweeping light; each card shows the
// skill's icon, level, cooldown and property, its card bar with the light streak, the upgrade
// button and the button that puts the skill into a battle slot.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"
#include "menu/progression/SkillItem.h"
#include "menu/progression/UIShopPanel.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
constexpr const char* kCardTemplate = "Prefabs/Progression/SkillItem";
// Used for both the card and the grid cell, so the two cannot drift apart.
constexpr glm::vec2 kCardSize{290.f, 370.f};

// Builds one skill card and stores its widgets in the SkillItem fields directly, with no search by
// name. A widget added here therefore needs its field set here as well.
void RegisterCard() {
    engine::Templates::Register(kCardTemplate, [] {
        engine::Image* bg = Img("SkillItem", nullptr, kCardSize, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        bg->SetRaycastTarget(false);
        GameObject* c = bg->GetGameObject();
        // Set up when first shown, once the list has named the card after its skill.
        c->SetActive(false);
        auto* item = c->AddComponent<SkillItem>();
        item->ItemImage = Img("ItemImage", c, {96.f, 96.f}, {-80.f, 118.f}, kWhite);
        item->ItemImage->SetRaycastTarget(false);
        item->NewImage = Img("NewImage", c, {60.f, 28.f}, {-120.f, 165.f}, kRed, "Sprites/UI/Panel");
        item->NewImage->SetRaycastTarget(false);
        Label("Text", item->NewImage->GetGameObject(), "NEW", {60.f, 28.f}, {0.f, 0.f}, 16);
        // The badge starts hidden. Its "NEW" text is a child, so one switch shows or hides both.
        item->NewImage->GetGameObject()->SetActive(false);
        // Titles are right-aligned and their values left-aligned, so each pair meets at the same
        // place whatever the length of its text.
        item->text_LevelTitle = Label("text_LevelTitle", c, "", {100.f, 30.f}, {20.f, 145.f}, 22,
                                      engine::TextAnchor::MiddleRight, kDim);
        item->text_Level = Label("text_Level", c, "0", {70.f, 30.f}, {110.f, 145.f}, 24,
                                 engine::TextAnchor::MiddleLeft, kGold);
        item->text_CDTitle = Label("text_CDTitle", c, "", {100.f, 30.f}, {20.f, 110.f}, 22,
                                   engine::TextAnchor::MiddleRight, kDim);
        item->text_CD =
            Label("text_CD", c, "", {70.f, 30.f}, {110.f, 110.f}, 22, engine::TextAnchor::MiddleLeft);
        item->text_PropTitle = Label("text_PropTitle", c, "", {100.f, 30.f}, {20.f, 75.f}, 20,
                                     engine::TextAnchor::MiddleRight, kDim);
        item->text_Prop1 = Label("text_Prop1", c, "", {70.f, 30.f}, {110.f, 75.f}, 22,
                                 engine::TextAnchor::MiddleLeft, kGreen);
        item->text_Name = Label("text_Name", c, "", {270.f, 36.f}, {0.f, 40.f}, 28);
        item->text_Des =
            Label("text_Des", c, "", {270.f, 60.f}, {0.f, -5.f}, 17, engine::TextAnchor::MiddleCenter, kDim);
        // Card progress with the light streak sweeping over it.
        GameObject* bar = engine::UIFactory::CreateRect("slider_BlockCard", c, {200.f, 60.f}, {0.f, -58.f});
        // The segments, the light and the card numbers are children of this object, so they move
        // and hide as a group.
        item->slider_BlockCard = bar;
        item->fill_Area = progressui::SegmentBar("fill_Area", bar, {200.f, 22.f}, {0.f, -12.f}, kGold);
        // Starts with alpha 0, so the streak stays invisible until its colour is changed. The x of
        // -92.3 puts it near the left end of the 200 wide bar.
        item->MoveLight = Img("MoveLight", bar, {40.f, 26.f}, {-92.3f, -12.f}, {1.f, 1.f, 1.f, 0.f},
                              "Sprites/Effects/Glow");
        item->MoveLight->SetRaycastTarget(false);
        // The current number is right-aligned and the total left-aligned, so both stay close to
        // the slash however many digits they have, as in 3/10.
        item->text_NowCardNum = Label("text_NowCardNum", bar, "", {80.f, 26.f}, {-50.f, 16.f}, 20,
                                      engine::TextAnchor::MiddleRight);
        item->text_Fuhao = Label("text_Fuhao", bar, "/", {60.f, 26.f}, {0.f, 16.f}, 20);
        item->text_TotalCardNum = Label("text_TotalCardNum", bar, "", {80.f, 26.f}, {50.f, 16.f}, 20,
                                        engine::TextAnchor::MiddleLeft);
        GameObject* up =
            Tap("btn_Upgrade", c, {170.f, 62.f}, {-50.f, -135.f}, kWhite, "", 22, "Sprites/UI/ButtonGreen");
        // The coin takes no raycasts, so it does not come between the pointer and the upgrade
        // button.
        Img("Coin", up, {28.f, 28.f}, {-60.f, 0.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        item->text_Money = Label("text_Money", up, "", {120.f, 40.f}, {15.f, 0.f}, 22);
        item->btn_Upgrade = up;
        item->btn_Choice = Tap("btn_Choice", c, {90.f, 62.f}, {92.f, -135.f}, kAccent, "USE", 22);
        // Both button looks are loaded with the template, so a card can switch between them
        // without loading a sprite.
        item->btn_slider_Green = engine::Resources::LoadSprite("Sprites/UI/ButtonGreen");
        item->btn_slider_Red = engine::Resources::LoadSprite("Sprites/UI/ButtonRed");
        return c;
    });
}
}  // namespace

void UIShopPanel::RegisterTemplate() {
    // The panel's factory instantiates the card template, so the card has to be registered by the
    // time that factory runs.
    RegisterCard();
    engine::Templates::Register("Prefabs/UIPanelType/UIShopPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIShopPanel", nullptr, {1920.f, 807.f});
        // OnEnter finds this component with GetComponent, and OnExit sets its alpha to 0 once the
        // shrink is done.
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIShopPanel>();
        engine::Image* bg = Img("Bg", root, {1920.f, 807.f}, {0.f, 0.f}, kBackdrop);
        bg->SetRaycastTarget(false);
        p->Bg = bg->GetGameObject();
        engine::Image* slide = Img("SlideParticle", root, {220.f, 807.f}, {0.f, -25.f},
                                   {1.f, 0.9f, 0.6f, 0.08f}, "Sprites/Effects/Glow");
        slide->SetRaycastTarget(false);
        // Stays off until OnEnter has placed the light and started its sweep.
        slide->GetGameObject()->SetActive(false);
        p->SlideParticle = slide->GetGameObject();
        // The list hangs under Bg, so the cards shrink with it when OnExit scales Bg to zero
        // height. The sweeping light is a child of the root and is not scaled.
        engine::ScrollRect* scroll = engine::UIFactory::CreateScrollView("SkillScroll", bg->GetGameObject(),
                                                                         true, {1840.f, 780.f}, {0.f, 0.f});
        GameObject* content = scroll->Content()->GetGameObject();
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = kCardSize;
        grid->spacing = {14.f, 14.f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Six cards of 290 and five gaps of 14 take 1810 units, which fits the view width of 1840.
        // Eleven skills fill two rows, which need 754 of the 780 units of height.
        grid->constraintCount = 6;
        grid->childAlignment = engine::TextAnchor::UpperCenter;
        // Makes the content as tall as its grid, which gives the scroll view its range once the
        // rows outgrow the view.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        // The content's first child is the card template, never shown.
        GameObject* tmpl = engine::Templates::Instantiate(kCardTemplate, content->GetTransform());
        tmpl->SetName("Item");
        p->Content = content;
        // AddCard clones this object and the refresh walks skip it, so Item must point at the
        // template inside Content. It is inactive like the registered card, which lets AddCard
        // name a clone before switching it on.
        p->Item = tmpl;
        // Starts under the root; ShowParticle moves it under the upgraded card and brings it back
        // to the panel before the next burst.
        p->LevelUpParticle = Burst("LevelUpParticle", root, {0.f, 0.f}, kGold);
        return root;
    });
}
