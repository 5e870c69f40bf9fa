// The stage tab's template: the two page sets of the map with their level items, the page
// arrows, the reward show, the weapon carousel with its buttons and stat rows, START with its
// fade, the star box and the side buttons. Laid out in the tab's 1920 x 807 rectangle.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/WeaponItem.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
// These names are the keys for both Register and Instantiate, so a factory must be registered
// under its key before a page set, stat row or star asks for a copy.
constexpr const char* kLevelItem = "Prefabs/Lobby/LevelItem";
constexpr const char* kPropItem = "Prefabs/Lobby/PropItem";
constexpr const char* kStar = "Prefabs/Lobby/Star";
// Shared by the page sets and the arrows, so the arrows stay level with the middle of the map when
// it moves.
constexpr float kMapY = 200.f;

// Registers the three small parts under their keys. Each factory builds its object with a null
// parent and returns the root. Nothing is placed in a scene here, since the lambdas run when a
// copy is needed.
void RegisterParts() {
    engine::Templates::Register(kLevelItem, [] {
        engine::Image* item = Img("LevelItem", nullptr, {58.f, 57.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        GameObject* root = item->GetGameObject();
        engine::Image* light = Img("Light", root, {150.f, 110.f}, {0.f, 0.f}, kWhite, "Sprites/Effects/Glow");
        light->SetRaycastTarget(false);
        // The glow starts off, as does the gun picture below, so a fresh item shows its frame and
        // main picture until other code turns the extras on.
        light->GetGameObject()->SetActive(false);
        Img("Image", root, {50.f, 50.f}, {0.f, 0.f})->SetRaycastTarget(false);
        engine::Image* gun = Img("GunImg", root, {100.f, 60.f}, {0.f, 62.f});
        gun->SetRaycastTarget(false);
        gun->GetGameObject()->SetActive(false);
        return root;
    });
    engine::Templates::Register(kPropItem, [] {
        GameObject* row = engine::UIFactory::CreateRect("PropItem", nullptr, {340.f, 44.f});
        // Measured from the row's centre, the icon spans -168 to -136, which leaves 2 units to the
        // row's left edge at -170.
        Img("Icon", row, {32.f, 32.f}, {-152.f, 0.f})->SetRaycastTarget(false);
        // The bonus text is the parent of the value; the value's first child is its label.
        engine::Text* bonus = Label("PowerText", row, "", {70.f, 30.f}, {150.f, 10.f}, 20,
                                    engine::TextAnchor::MiddleLeft, kGreen);
        bonus->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
        // Offsets add up along the chain: the bonus sits at 150 in the row, the value at 150 - 80
        // = 70 and the name at 70 - 150 = -80. Hiding or moving the bonus text therefore takes the
        // value and its name along.
        engine::Text* num = Label("NumText", bonus->GetGameObject(), "", {90.f, 30.f}, {-80.f, 0.f}, 22,
                                  engine::TextAnchor::MiddleRight);
        // Index 0 is the place the name has to hold, so it is moved there explicitly instead of
        // relying on creation order.
        Label("Name", num->GetGameObject(), "", {90.f, 30.f}, {-150.f, 0.f}, 20,
              engine::TextAnchor::MiddleLeft, kDim)
            ->GetTransform()
            ->SetAsFirstSibling();
        // The bar runs from -130 to 120, so it starts 6 units right of the icon. Its lower edge at
        // -21 stays just inside the 44-unit row, which ends at -22.
        Bar("Slider", row, {250.f, 10.f}, {-5.f, -16.f}, kAccent);
        return row;
    });
    engine::Templates::Register(kStar, [] {
        engine::Image* s = Img("Star", nullptr, {40.f, 40.f}, {0.f, 0.f}, kGold, "Sprites/Icon/Star");
        s->SetRaycastTarget(false);
        return s->GetGameObject();
    });
}

// One page set: background, title, progress bar, level text and a row of items.
GameObject* PageSet(GameObject* root, const std::string& suffix, UIMainContentPanel* p, GameObject** items) {
    // The suffix does two jobs: it goes into the object names and, further down, it picks which
    // group of panel fields receives the parts. "1" fills the first group and anything else fills
    // the second, so a third call would overwrite the second set's fields.
    GameObject* set = engine::UIFactory::CreateRect("Level" + suffix, root, {1160.f, 380.f}, {0.f, kMapY});
    engine::Image* bg = Img("LevelImage" + suffix, set, {1160.f, 380.f}, {0.f, 0.f},
                            {0.7f, 0.75f, 0.85f, 1.f}, "Prefabs/BgSprite/1");
    // The picture and the shade over it are decoration, so both decline raycasts and a press on
    // the map is not caught by them.
    bg->SetRaycastTarget(false);
    Img("Shade", set, {1160.f, 380.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.35f})->SetRaycastTarget(false);
    engine::Text* title = Label("text_Stage" + suffix, set, "", {400.f, 44.f}, {0.f, 160.f}, 36);
    engine::Slider* bar = Bar("LevelSlider" + suffix, set, {900.f, 14.f}, {0.f, 122.f}, kAccent);
    engine::Text* mission = Label("text_Mission" + suffix, set, "", {400.f, 36.f}, {0.f, -160.f}, 28);
    GameObject* parent =
        engine::UIFactory::CreateRect("LevelIconParent" + suffix, set, {1100.f, 120.f}, {0.f, -10.f});
    auto* row = parent->AddComponent<engine::HorizontalLayoutGroup>();
    // An item is 58 wide, so the pitch is 58 + 62 = 120. Nine items take 9 * 58 + 8 * 62 = 1018
    // and fit the 1100-wide parent, while ten would need 1138.
    row->spacing = 62.f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // With expansion off, a short row stays together in the middle instead of being spread over
    // the full width.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // Places one item in the row and gives it a fixed name, so finding it does not depend on how
    // Instantiate names a copy. If no copy could be made, the null is handed on to the caller.
    GameObject* item = engine::Templates::Instantiate(kLevelItem, parent->GetTransform());
    if (item) item->SetName("LevelItem");
    *items = item;
    if (suffix == "1") {
        p->LevelImage1 = bg, p->text_Stage1 = title, p->LevelSlider1 = bar, p->text_Mission1 = mission;
        p->LevelIconParent = parent;
    } else {
        p->LevelImage2 = bg, p->text_Stage2 = title, p->LevelSlider2 = bar, p->text_Mission2 = mission;
        p->LevelIconParent2 = parent;
    }
    return set;
}

// A page arrow: its first child nudges sideways and holds the "On" and "Off" looks.
GameObject* Arrow(GameObject* root, const std::string& name, float x, const std::string& glyph) {
    // The outer button is fully transparent and has no glyph; it is the touch area. The visible
    // looks hang on the inner object, so nudging them sideways does not move the area that takes
    // the press.
    GameObject* b = Tap(name, root, {90.f, 130.f}, {x, kMapY}, {1.f, 1.f, 1.f, 0.f}, "", 24, "");
    GameObject* nudge = engine::UIFactory::CreateRect("Nudge", b, {90.f, 130.f});
    // Both looks are built with Tap as well, so their raycasts are switched off; otherwise they
    // would lie over the outer button and catch its presses.
    Tap("On", nudge, {80.f, 110.f}, {0.f, 0.f}, kAccent, glyph, 48)
        ->GetComponent<engine::Image>()
        ->SetRaycastTarget(false);
    GameObject* off = Tap("Off", nudge, {80.f, 110.f}, {0.f, 0.f}, {0.35f, 0.38f, 0.45f, 1.f}, glyph, 48);
    off->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return b;
}

// Builds one button for the side columns with an icon, a caption and, when the caller passes a
// reference, a red dot. The reference is overwritten with the new dot; without one no dot is
// created.
GameObject* SideButton(GameObject* root, const std::string& name, glm::vec2 pos, const std::string& caption,
                       glm::vec4 color, const std::string& icon, engine::Ref<GameObject>* red = nullptr) {
    GameObject* b = Tap(name, root, {120.f, 100.f}, pos, kCard, "", 20, "Sprites/UI/Panel");
    Img("Icon", b, {56.f, 56.f}, {0.f, 12.f}, color, icon)->SetRaycastTarget(false);
    Label("Caption", b, caption, {120.f, 26.f}, {0.f, -34.f}, 18);
    if (red) {
        // Half the dot is 12 units, so at (50, 40) it reaches 62 and 52 and overhangs the button's
        // corner at (60, 50) by 2 units each way.
        engine::Image* dot = Img("RedPoint", b, {24.f, 24.f}, {50.f, 40.f}, kRed, "Sprites/UI/Knob");
        dot->SetRaycastTarget(false);
        *red = dot->GetGameObject();
    }
    return b;
}
}  // namespace

// Registers the parts and the weapon cell ahead of the panel, because the panel's factory uses
// their templates by name. The panel itself is built when its own template is instantiated, and
// its fields are filled as the objects are created.
void UIMainContentPanel::RegisterTemplate() {
    RegisterParts();
    WeaponItem::RegisterTemplate();
    engine::Templates::Register("Prefabs/UIPanelType/UIMainContentPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIMainContentPanel", nullptr, {1920.f, 807.f});
        auto* group = root->AddComponent<engine::CanvasGroup>();
        // The component has to exist before the map is built, since PageSet writes straight into
        // its fields.
        auto* p = root->AddComponent<UIMainContentPanel>();
        p->canvasGroup = group;
        p->sprite_Recieved = engine::Resources::LoadSprite("Prefabs/LevelSprite/Recieved");
        p->sprite_Lock = engine::Resources::LoadSprite("Prefabs/LevelSprite/Lock");

        // Map.
        GameObject* item1 = nullptr;
        GameObject* item2 = nullptr;
        p->Level1 = PageSet(root, "1", p, &item1);
        p->Level2 = PageSet(root, "2", p, &item2);
        // The panel's sample item is the one from the first set, so it lives under
        // LevelIconParent.
        p->LevelItem = item1;
        // A page reaches 580 from the centre and an arrow's inner edge lies at 640 - 45 = 595,
        // which leaves a gap of 15 on both sides.
        p->btn_Left = Arrow(root, "btn_Left", -640.f, "<");
        p->btn_Right = Arrow(root, "btn_Right", 640.f, ">");

        // Carousel.
        engine::ScrollRect* scroll = engine::UIFactory::CreateScrollView("mLoopListView", root, false,
                                                                         {960.f, 210.f}, {-110.f, -150.f});
        if (auto* img = scroll->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(kBar);
        auto* list = scroll->GetGameObject()->AddComponent<engine::RecyclingList>();
        list->arrangement = engine::RecyclingList::Arrangement::LeftToRight;
        list->itemPadding = 12.f;
        list->snapEnabled = true;
        // Cells are built from WeaponItem's template and are known to the list as "WeaponBg", so
        // code asking the list for a cell has to use that name.
        list->AddRowTemplate("WeaponBg", WeaponItem::kTemplate);
        p->mLoopListView = list;
        p->Content = scroll->Content() ? scroll->Content()->GetGameObject() : nullptr;
        // The list is 960 wide around -110, so it spans -590 to 370. The buttons end at -605 and
        // begin at 380, just outside it.
        p->btn_WeaponLeft = Tap("btn_WeaponLeft", root, {70.f, 120.f}, {-640.f, -150.f}, kAccent, "<", 44);
        p->btn_WeaponRight = Tap("btn_WeaponRight", root, {70.f, 120.f}, {415.f, -150.f}, kAccent, ">", 44);
        GameObject* weaponPos =
            engine::UIFactory::CreateRect("WeaponPos", root, {10.f, 10.f}, {-110.f, -150.f});
        // An empty marker at the same centre as the carousel. If the list is moved, this has to
        // move with it.
        p->WeaponPos = weaponPos;

        // Stat rows.
        GameObject* props =
            engine::UIFactory::CreateRect("PropParent", root, {340.f, 200.f}, {630.f, -140.f});
        auto* column = props->AddComponent<engine::VerticalLayoutGroup>();
        // Rows are 44 high, so four of them with three gaps take 4 * 44 + 3 * 6 = 194 of the
        // column's 200.
        column->spacing = 6.f;
        column->childForceExpandWidth = false;
        column->childForceExpandHeight = false;
        p->PropParent = props;
        // One row is placed as a sample under the column and named like the level item above; a
        // failed copy leaves the field null.
        p->PropItem = engine::Templates::Instantiate(kPropItem, props->GetTransform());
        if (p->PropItem) p->PropItem->SetName("PropItem");

        // Star box.
        GameObject* slots =
            engine::UIFactory::CreateRect("_StarBoxParent", root, {480.f, 44.f}, {-280.f, -330.f});
        // Ten dark backs and ten gold slots are laid over each other. The backs hang on the root
        // at -505 + 50 * j, the slots on a parent centred at -280, and -280 - 225 = -505 gives the
        // same start. Slots begin hidden, so an empty box shows the dark row. Changing the step or
        // one of the starts means changing the other row too.
        for (int j = 0; j < 10; ++j) {
            Img("Back" + std::to_string(j), root, {40.f, 40.f}, {-505.f + 50.f * j, -330.f}, kBar,
                "Sprites/Icon/Star")
                ->SetRaycastTarget(false);
            engine::Image* slot = Img("Slot" + std::to_string(j), slots, {40.f, 40.f},
                                      {-225.f + 50.f * j, 0.f}, kGold, "Sprites/Icon/Star");
            slot->SetRaycastTarget(false);
            slot->GetGameObject()->SetActive(false);
        }
        // The backs were added to the root after this parent, so without the move they would be
        // drawn over the gold stars.
        slots->GetTransform()->SetAsLastSibling();
        p->_StarBoxParent = slots;
        // Created before the button at the same spot, so the 150-unit glow lies behind the
        // 100-unit box and shows around its edge.
        engine::Image* glow =
            Img("SuperBoxBg", root, {150.f, 150.f}, {-620.f, -330.f}, kGold, "Sprites/Effects/Glow");
        glow->SetRaycastTarget(false);
        p->SuperBoxBg = glow->GetGameObject();
        p->btn_StarBox = Tap("btn_StarBox", root, {100.f, 100.f}, {-620.f, -330.f}, kWhite, "", 20,
                             "Prefabs/BoxSprite/Box3");
        engine::Image* open =
            Img("Img", p->btn_StarBox.Get(), {130.f, 130.f}, {0.f, 0.f}, kGold, "Sprites/Effects/Glow");
        open->SetRaycastTarget(false);
        // Moved ahead of any other children of the button, so the glow is drawn beneath them.
        open->GetTransform()->SetAsFirstSibling();
        open->GetGameObject()->SetActive(false);
        GameObject* star = engine::Templates::Instantiate(kStar, root->GetTransform());
        if (star) {
            star->SetName("Star");
            engine::RectTransform::Of(star)->SetAnchoredPosition({-300.f, -200.f});
            star->SetActive(false);
        }
        p->Star = star;
        // Uses the same position as the star above, so the burst goes off where the star is shown.
        // Keep the two in step.
        p->LevelUpParticle = Burst("LevelUpParticle", root, {-300.f, -200.f}, kGold);

        // Side buttons.
        engine::Ref<GameObject> red;
        // The columns are centred 80 units in from the edges at 960. A button is 120 wide, so 20
        // units stay free. Rows step by 110 for buttons 100 high, which leaves gaps of 10.
        const float lx = -880.f, rx = 880.f;
        p->btn_Sign = SideButton(root, "btn_Sign", {lx, 250.f}, "SIGN IN", kAccent, "Sprites/Icon/Star");
        engine::Text* signText = nullptr;
        // Sign-in gets a badge with a text instead of the plain dot, so SideButton is called
        // without the reference here.
        p->image_SignInRed = Badge("image_SignInRed", p->btn_Sign.Get(), {48.f, 38.f}, &signText);
        p->text_SignInRed = signText;
        p->btn_Prize = SideButton(root, "btn_Prize", {lx, 140.f}, "WHEEL", kGold, "Sprites/UI/Knob", &red);
        // The local reference is reused for the next dot, so it must be copied right after the
        // call that filled it. A call without it, as for the level box, leaves the previous dot in
        // place.
        p->RotateRedPoint = red;
        p->btn_Rank = SideButton(root, "btn_Rank", {lx, 30.f}, "RANK", kWhite, "Prefabs/Military/0", &red);
        p->RankRedPoint = red;
        p->btn_Lucky = SideButton(root, "btn_Lucky", {lx, -80.f}, "LUCKY", kGreen, "Sprites/UI/Panel", &red);
        p->LuckyRedPoint = red;
        p->btn_Mission =
            SideButton(root, "btn_Mission", {lx, -190.f}, "MISSION", kWhite, "Sprites/Icon/Health", &red);
        p->TaskRedPoint = red;
        p->btn_LevelBox =
            SideButton(root, "btn_LevelBox", {lx, -300.f}, "LEVEL BOX", kWhite, "Prefabs/BoxSprite/Box2");
        p->btn_BuyWeapon =
            SideButton(root, "btn_BuyWeapon", {rx, 250.f}, "VIP", kGold, "Sprites/Icon/Gold", &red);
        p->VipRedPoint = red;
        p->btn_SuperDeal =
            SideButton(root, "btn_SuperDeal", {rx, 140.f}, "DEALS", kWhite, "Prefabs/BoxSprite/Box4");
        p->btn_TImeGain =
            SideButton(root, "btn_TImeGain", {rx, 30.f}, "IDLE", kGold, "Sprites/Icon/Coin", &red);
        p->TimeRedPoint = red;
        p->btn_Chapter1 = SideButton(root, "btn_Chapter1", {rx, -80.f}, "CHAPTER", kGold,
                                     "Prefabs/MoneySprite/Icon_Money1");
        p->btn_Chapter2 =
            SideButton(root, "btn_Chapter2", {rx, -190.f}, "CHAPTER", kGold, "Prefabs/MoneySprite/金条");

        // START and its fade, which takes the touches while it covers the screen.
        p->btn_StartGame = Tap("btn_StartGame", root, {340.f, 110.f}, {630.f, -330.f}, kAccent, "START", 46);

        // The reward show, over the rest.
        GameObject* show = engine::UIFactory::CreateRect("ShowPanel", root, {1920.f, 807.f});
        // Stretching makes the show follow the tab's rectangle instead of keeping the fixed size
        // it was created with.
        engine::RectTransform::Of(show)->Stretch();
        // The one image in the show that is not told to ignore raycasts; those laid over it are.
        Img("Backdrop", show, {1920.f, 807.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        engine::Image* light = Img("Light", show, {520.f, 520.f}, {0.f, 40.f}, kGold, "Sprites/Effects/Glow");
        light->SetRaycastTarget(false);
        p->Light = light->GetGameObject();
        engine::Image* card = Img("Card", show, {260.f, 300.f}, {0.f, 40.f}, kCard, "Sprites/UI/Panel");
        card->SetRaycastTarget(false);
        Img("Item", card->GetGameObject(), {160.f, 100.f}, {0.f, 30.f})->SetRaycastTarget(false);
        Label("Name", card->GetGameObject(), "", {240.f, 34.f}, {0.f, -70.f}, 26);
        Label("Num", card->GetGameObject(), "", {240.f, 34.f}, {0.f, -115.f}, 26,
              engine::TextAnchor::MiddleCenter, kGold);
        // The card, the money and the gold share the centre (0, 40) and all start hidden, so
        // whoever runs the show turns on the one it needs. The card's picture, name and number are
        // its children and appear with it.
        card->GetGameObject()->SetActive(false);
        p->Card = card->GetGameObject();
        engine::Image* money =
            Img("Money", show, {140.f, 140.f}, {0.f, 40.f}, kWhite, "Prefabs/MoneySprite/Icon_Money1");
        money->SetRaycastTarget(false);
        money->GetGameObject()->SetActive(false);
        p->Money = money->GetGameObject();
        engine::Image* gold =
            Img("Gold", show, {140.f, 140.f}, {0.f, 40.f}, kWhite, "Prefabs/MoneySprite/金条");
        gold->SetRaycastTarget(false);
        gold->GetGameObject()->SetActive(false);
        p->Gold = gold->GetGameObject();
        p->text_Num = Label("text_Num", show, "", {300.f, 60.f}, {0.f, -110.f}, 48,
                            engine::TextAnchor::MiddleCenter, kGold);
        show->SetActive(false);
        p->ShowPanel = show;
        // Header targets: the money and gold counters sit above the tab's top edge.
        p->MoneyPos = engine::UIFactory::CreateRect("MoneyPos", root, {10.f, 10.f}, {-175.f, 441.f});
        p->GoldPos = engine::UIFactory::CreateRect("GoldPos", root, {10.f, 10.f}, {65.f, 441.f});

        engine::Image* fade = Img("LoadToBattlePanel", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f});
        auto* fadeRect = engine::RectTransform::Of(fade->GetGameObject());
        fadeRect->Stretch();
        // The offsets count from the stretched edges, so they come after Stretch. They extend the
        // fade 198 below and 75 above the tab: 807 + 198 + 75 = 1080, the full height for a width
        // of 1920.
        fadeRect->SetOffsetMin({0.f, -198.f});
        fadeRect->SetOffsetMax({0.f, 75.f});
        // Kept inactive until a launch, because a transparent image over the whole screen would
        // still take touches.
        fade->GetGameObject()->SetActive(false);
        p->LoadToBattlePanel = fade;
        return root;
    });
}
