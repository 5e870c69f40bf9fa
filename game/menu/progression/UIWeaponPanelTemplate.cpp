// The gun tab's template: the shop and equipment buttons over a vertical list of gun cards that
// stand 315 apart, so that a content position of (0, 315 p - 345) shows the card at child p.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/ProgressionUi.h"
#include "menu/progression/UIWeaponPanel.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
constexpr const char* kCardTemplate = "Prefabs/Progression/WeaponCard";
constexpr const char* kPropRow = "Prefabs/Progression/GunPropItem";
// With the spacing below, card tops are 300 + 15 = 315 apart, and the jump for child 2 goes to 315
// * 2 - 345 = 285. Changing the height here means changing the unlock jump too.
constexpr glm::vec2 kCardSize{1600.f, 300.f};
constexpr float kCardSpacing = 15.f;  // with the card height, the 315 of the unlock jump
constexpr float kViewHeight = 690.f;  // half of it is the 345 of the unlock jump

// The texts are nested, so each offset counts from its parent. From the row's centre PowerText is
// at x 230, NumText at 230 - 100 = 130 and Name at 130 - 230 = -100. Moving PowerText therefore
// moves all three.
void RegisterPropRow() {
    engine::Templates::Register(kPropRow, [] {
        GameObject* row = engine::UIFactory::CreateRect("PropItem", nullptr, {560.f, 54.f});
        Img("Icon", row, {40.f, 40.f}, {-255.f, 0.f})->SetRaycastTarget(false);
        // The bonus text is the parent of the value; the value's first child is its label.
        engine::Text* bonus = Label("PowerText", row, "", {90.f, 30.f}, {230.f, 12.f}, 22,
                                    engine::TextAnchor::MiddleLeft, kGreen);
        engine::Text* num = Label("NumText", bonus->GetGameObject(), "", {100.f, 30.f}, {-100.f, 0.f}, 24,
                                  engine::TextAnchor::MiddleRight);
        // The explicit first place keeps the label at child 0 even if NumText is given other
        // children.
        Label("Name", num->GetGameObject(), "", {110.f, 30.f}, {-230.f, 0.f}, 22,
              engine::TextAnchor::MiddleLeft, kDim)
            ->GetTransform()
            ->SetAsFirstSibling();
        engine::Slider* bar = Bar("Slider", row, {460.f, 12.f}, {20.f, -16.f}, kAccent);
        // The grey bar shows the level-10 figure behind the current one.
        engine::Slider* grey =
            Bar("Grey", bar->GetGameObject(), {460.f, 12.f}, {0.f, 0.f}, {0.55f, 0.58f, 0.64f, 0.9f});
        // Index 1 puts the grey bar after the outer bar's first child and before the later ones,
        // which draw over it.
        grey->GetTransform()->SetSiblingIndex(1);
        // Without this the grey bar's own background would cover the outer bar's; only its fill
        // should show.
        if (engine::Transform* back = grey->GetTransform()->Find("Background"))
            back->GetGameObject()->SetActive(false);
        return row;
    });
}

// The builder instantiates the stat row, so kPropRow has to be registered before a card is built.
// Decorative images have raycasts switched off, which leaves presses to the buttons.
void RegisterCard() {
    engine::Templates::Register(kCardTemplate, [] {
        engine::Image* bg = Img("WeaponCard", nullptr, kCardSize, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        bg->SetRaycastTarget(false);
        GameObject* card = bg->GetGameObject();
        // Everything except the lock overlay goes under Inner. The overlay is added to the card
        // after it and so draws on top of all of it.
        GameObject* in = engine::UIFactory::CreateRect("Inner", card, kCardSize);
        // Picture area: gun icon, stars above it, the new mark.
        engine::Image* pic =
            Img("WeaponBg", in, {260.f, 150.f}, {-620.f, 5.f}, kWhite, "Prefabs/WeaponIcon/1");
        pic->SetRaycastTarget(false);
        GameObject* stars =
            engine::UIFactory::CreateRect("StarPool", pic->GetGameObject(), {200.f, 36.f}, {0.f, 100.f});
        // The centres are -57, -19, 19 and 57, symmetric about the pool's middle, with a gap of 4
        // between stars 34 wide.
        for (int k = 0; k < 4; ++k)
            Img("Star" + std::to_string(k), stars, {34.f, 34.f}, {-57.f + 38.f * k, 0.f}, kGold,
                "Sprites/Icon/Star")
                ->SetRaycastTarget(false);
        engine::Image* fresh =
            Img("NewObj", pic->GetGameObject(), {70.f, 34.f}, {-110.f, 70.f}, kRed, "Sprites/UI/Panel");
        fresh->SetRaycastTarget(false);
        Label("Text", fresh->GetGameObject(), "NEW", {70.f, 34.f}, {0.f, 0.f}, 20);
        fresh->GetGameObject()->SetActive(false);
        // -750 is the picture's left edge (-620 - 130). The badge, 90 wide and centred at -700,
        // starts at -745, just inside it.
        engine::Image* lv =
            Img("LvObj", in, {90.f, 44.f}, {-750.f + 50.f, -105.f}, kAccent, "Sprites/UI/Panel");
        lv->SetRaycastTarget(false);
        Label("text_Level", lv->GetGameObject(), "0", {90.f, 44.f}, {0.f, 0.f}, 26);
        Label("text_Name", in, "", {220.f, 44.f}, {-560.f, -105.f}, 30, engine::TextAnchor::MiddleLeft);
        // Stat rows: the row template stands first.
        GameObject* rows = engine::UIFactory::CreateRect("PropParent", in, {560.f, 250.f}, {-90.f, 0.f});
        // Rows keep their own size because expansion is off. Four rows take 4 * 54 + 3 * 6 = 234
        // of the 250 available; a fifth would need 294 and spill over.
        auto* list = rows->AddComponent<engine::VerticalLayoutGroup>();
        list->spacing = 6.f;
        list->childAlignment = engine::TextAnchor::MiddleCenter;
        list->childForceExpandWidth = false;
        list->childForceExpandHeight = false;
        // This row is left active, unlike the card template in the panel, so it takes a place in
        // the layout until code hides it.
        engine::Templates::Instantiate(kPropRow, rows->GetTransform());
        // Card progress and the upgrade button.
        GameObject* cards = engine::UIFactory::CreateRect("CardBar", in, {300.f, 70.f}, {370.f, 70.f});
        // Created before the segment bar so that it lies behind it. Being larger, it shows as a
        // rim of 20 at each side and 17 above and below.
        engine::Image* light =
            Img("light", cards, {340.f, 60.f}, {0.f, -10.f}, {1.f, 0.9f, 0.5f, 0.6f}, "Sprites/Effects/Glow");
        light->SetRaycastTarget(false);
        light->GetGameObject()->SetActive(false);
        progressui::SegmentBar("block_SliderFillArea", cards, {300.f, 26.f}, {0.f, -10.f}, kGold);
        // The right-aligned count ends at -5 and the left-aligned total starts at 5, so both stay
        // close to the slash at 0 whatever their number of digits.
        Label("LeftText", cards, "0", {140.f, 30.f}, {-75.f, 24.f}, 22, engine::TextAnchor::MiddleRight);
        Label("Sign", cards, "/", {20.f, 30.f}, {0.f, 24.f}, 22);
        Label("RightText", cards, "10", {140.f, 30.f}, {75.f, 24.f}, 22, engine::TextAnchor::MiddleLeft);
        GameObject* up =
            Tap("btn_Upgrade", in, {230.f, 86.f}, {650.f, 70.f}, kWhite, "0", 28, "Sprites/UI/ButtonGreen");
        Img("Icon", up, {36.f, 36.f}, {-85.f, 0.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        // Strengthen: price in gold and the caption.
        GameObject* power =
            Tap("btn_Power", in, {530.f, 80.f}, {515.f, -80.f}, kWhite, "", 24, "Sprites/UI/Button");
        // The button's own text is empty; its content is laid out by hand across the 530 width:
        // caption from -240 to 20, gold icon from 53 to 87, price from 95 to 245.
        Label("Caption", power, "STRENGTHEN +3%", {260.f, 40.f}, {-110.f, 0.f}, 24);
        Img("Gold", power, {34.f, 34.f}, {70.f, 0.f}, kWhite, "Prefabs/MoneySprite/金条")
            ->SetRaycastTarget(false);
        Label("text_Money", power, "", {150.f, 40.f}, {170.f, 0.f}, 26, engine::TextAnchor::MiddleLeft);
        // Unlock overlay over everything; it takes the touches meant for the card below.
        engine::Image* lock =
            Img("UnlockBg", card, kCardSize, {0.f, 0.f}, {0.03f, 0.04f, 0.07f, 0.8f}, "Sprites/UI/Panel");
        GameObject* l = lock->GetGameObject();
        Label("text_Unlock", l, "LOCKED", {400.f, 60.f}, {-150.f, 40.f}, 44, engine::TextAnchor::MiddleCenter,
              kDim);
        engine::Text* tips = Label("text_Tips", l, "A super weapon: also sold in the gun shop", {700.f, 36.f},
                                   {-150.f, -30.f}, 24, engine::TextAnchor::MiddleCenter, kGold);
        // Hidden separately from the overlay, so showing the overlay alone does not bring up this
        // line.
        tips->GetGameObject()->SetActive(false);
        // As a child of the overlay this button stays pressable while the overlay blocks the
        // upgrade and strengthen buttons underneath.
        GameObject* btn =
            Tap("LockButton", l, {300.f, 96.f}, {520.f, 0.f}, kWhite, "", 24, "Sprites/UI/Button");
        Img("Gold", btn, {40.f, 40.f}, {-90.f, 0.f}, kWhite, "Prefabs/MoneySprite/金条")
            ->SetRaycastTarget(false);
        Label("text_LockMoney", btn, "", {180.f, 50.f}, {30.f, 0.f}, 32);
        // A new card looks unlocked. Locking it means activating this object, which brings
        // LockButton along.
        l->SetActive(false);
        return card;
    });
}
}  // namespace

// Registration follows the nesting: the card uses the row and the panel uses the card, so each
// template is known before the one that instantiates it.
void UIWeaponPanel::RegisterTemplate() {
    RegisterPropRow();
    RegisterCard();
    engine::Templates::Register("Prefabs/UIPanelType/UIWeaponPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIWeaponPanel", nullptr, {1920.f, 807.f});
        root->AddComponent<engine::CanvasGroup>();
        Img("Bg", root, {1920.f, 807.f}, {0.f, 0.f}, kBackdrop)->SetRaycastTarget(false);
        auto* p = root->AddComponent<UIWeaponPanel>();
        p->btn_SuperWeapon =
            Tap("btn_SuperWeapon", root, {260.f, 70.f}, {560.f, 355.f}, kAccent, "GUN SHOP", 28);
        p->btn_Equipment = Tap("btn_Equipment", root, {260.f, 70.f}, {840.f, 355.f}, kGreen, "EQUIPMENT", 28);
        // The view reaches from y -390 to 300, which leaves 20 below the top buttons, whose lower
        // edge is at 320. The width leaves 20 on either side of a card.
        engine::ScrollRect* scroll = engine::UIFactory::CreateScrollView("WeaponScroll", root, true,
                                                                         {1640.f, kViewHeight}, {0.f, -45.f});
        GameObject* content = scroll->Content()->GetGameObject();
        content->SetName("WeaponContent");
        auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
        list->spacing = kCardSpacing;
        list->childAlignment = engine::TextAnchor::UpperCenter;
        list->childForceExpandWidth = false;
        list->childForceExpandHeight = false;
        // The content's height follows its cards, which gives the scroll view its range: three
        // cards need 3 * 300 + 2 * 15 = 930, more than the 690 visible.
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        // The inactive template stays in the list as a child of the content, so code that counts
        // or indexes the children has to allow for it.
        GameObject* tmpl = engine::Templates::Instantiate(kCardTemplate, content->GetTransform());
        tmpl->SetActive(false);
        p->WeaponContent = content;
        p->sprite_Green = engine::Resources::LoadSprite("Sprites/UI/ButtonGreen");
        p->btn_sprite_Red = engine::Resources::LoadSprite("Sprites/UI/ButtonRed");
        // Both bursts hang on the root, not on the content, so they do not scroll with the cards,
        // and being added last they draw over the list.
        p->LevelUpParticle = Burst("LevelUpParticle", root, {0.f, 0.f}, kGold);
        p->StrongParticle = Burst("StrongParticle", root, {0.f, 0.f}, {0.5f, 0.8f, 1.f, 1.f});
        return root;
    });
}
