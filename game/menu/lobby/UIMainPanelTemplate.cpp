// The lobby frame's template: backdrop, header, tab bar with badges, particles, tip bubbles and
// the full-screen cover, laid out on the lobby canvas's 1920 x 1080 reference.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/BoxPoolItem.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/lobby/TiLiManager.h"
#include "menu/lobby/UIMainPanel.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
// Y runs upward from the centre, with the screen edges at +540 and -540. The header's top edge is
// 502 + 37.5 = 539.5, and the tab bar's bottom edge is -441 - 99 = -540.
constexpr float kHeaderY = 502.f;  // centre of the 75-unit header strip
constexpr float kTabY = -441.f;    // centre of the 198-unit tab bar
constexpr float kTabStep = 380.f;

// One tab button: its image carries the "Select" marker; the caption is the title text.
GameObject* TabButton(GameObject* root, const std::string& name, int slot, const std::string& caption,
                      engine::Text** title, const std::string& icon) {
    // Slots 0 to 4 are centred on slot 2, giving x = -760, -380, 0, 380 and 760. Buttons 350 wide
    // leave gaps of 30, and the outer ones end at 935, inside the 960 half-width.
    GameObject* b =
        Tap(name, root, {350.f, 170.f}, {kTabStep * (slot - 2), kTabY}, kCard, "", 24, "Sprites/UI/Panel");
    // The marker is 12 units larger than the button both ways, so a rim of 6 shows on each side.
    // Neighbouring markers still keep 18 units apart.
    engine::Image* select = Img("Select", b, {362.f, 182.f}, {0.f, 0.f}, kAccent, "Sprites/UI/Panel");
    select->SetRaycastTarget(false);
    // First in the child order means drawn before the icon and title, which would otherwise be
    // hidden under the marker.
    select->GetTransform()->SetAsFirstSibling();
    select->GetGameObject()->SetActive(false);
    Img("Icon", b, {84.f, 84.f}, {0.f, 24.f}, kWhite, icon)->SetRaycastTarget(false);
    engine::Text* t = Label("Title", b, caption, {330.f, 44.f}, {0.f, -52.f}, 30);
    // Callers pass nullptr when the caption is fixed and no field needs to reach the text later.
    if (title) *title = t;
    return b;
}
}  // namespace

// Stores two builder functions under their template paths. Each run of a builder makes a new
// object tree and returns its root, so the lambdas capture nothing and share no state between
// instances.
void UIMainPanel::RegisterTemplate() {
    // The touch spark: a small glow with a short particle burst.
    engine::Templates::Register("Prefabs/Particle/ClickParticle", [] {
        engine::Image* spark = Img("ClickParticle", nullptr, {900.f, 900.f}, {0.f, 0.f}, kGold,
                                   "Prefabs/Particle/ClickParticle");
        // The spark must not catch the touch that it decorates.
        spark->SetRaycastTarget(false);
        auto* p = spark->GetGameObject()->AddComponent<engine::ParticleSystem>();
        // The burst stays silent until played explicitly, then runs once for 0.3 s.
        p->playOnAwake = false;
        p->loop = false;
        p->duration = 0.3f;
        return spark->GetGameObject();
    });
    engine::Templates::Register("Prefabs/UIPanelType/UIMainPanel", [] {
        // Children of the root draw in the order they are created, so the sequence below is also
        // the layering: backdrop first, cover last.
        GameObject* root = engine::UIFactory::CreateRect("UIMainPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIMainPanel>();
        p->canvasGroup = group;

        engine::Image* bg =
            Img("Bg", root, {0.f, 0.f}, {0.f, 0.f}, {0.55f, 0.6f, 0.7f, 1.f}, "Prefabs/BgSprite/1");
        // Stretching ties the backdrop to its parent's edges, which is why it can be created with
        // zero size.
        engine::RectTransform::Of(bg->GetGameObject())->Stretch();
        bg->SetRaycastTarget(false);

        // Header.
        engine::Image* header = Img("Header", root, {1920.f, 75.f}, {0.f, kHeaderY}, kBar);
        header->SetRaycastTarget(false);
        p->image_Avatar =
            Img("image_Avatar", root, {66.f, 66.f}, {-915.f, kHeaderY}, kWhite, "Prefabs/Avatar/0");
        // Two lines share the strip: the title spans y 506 to 532 and the value below it 471 to
        // 505, so moving either by more than a unit towards the other makes them overlap.
        p->text_PowerTitle = Label("text_PowerTitle", root, "", {200.f, 26.f}, {-780.f, kHeaderY + 17.f}, 20,
                                   engine::TextAnchor::MiddleLeft, kDim);
        p->text_Name = Label("text_Name", root, "0", {200.f, 34.f}, {-780.f, kHeaderY - 14.f}, 28,
                             engine::TextAnchor::MiddleLeft, kGold);
        engine::Image* lv =
            Img("LevelStar", root, {60.f, 60.f}, {-610.f, kHeaderY}, kAccent, "Sprites/Icon/Star");
        lv->SetRaycastTarget(false);
        // Parented to the star, so the offset is measured from the star's centre and the number
        // moves with it.
        p->text_NowLevel = Label("text_NowLevel", lv->GetGameObject(), "1", {60.f, 60.f}, {0.f, -2.f}, 22);
        p->slider_Exp = Bar("slider_Exp", root, {190.f, 18.f}, {-470.f, kHeaderY});
        Img("MoneyIcon", root, {48.f, 48.f}, {-300.f, kHeaderY}, kWhite, "Prefabs/MoneySprite/Icon_Money1")
            ->SetRaycastTarget(false);
        // The text spans x -270 to -80, between its own icon ending at -276 and the gold icon
        // starting at -64.
        p->text_NowMoney = Label("text_NowMoney", root, "0", {190.f, 34.f}, {-175.f, kHeaderY}, 28,
                                 engine::TextAnchor::MiddleLeft);
        Img("GoldIcon", root, {48.f, 48.f}, {-40.f, kHeaderY}, kWhite, "Prefabs/MoneySprite/金条")
            ->SetRaycastTarget(false);
        p->text_NowGold = Label("text_NowGold", root, "0", {150.f, 34.f}, {65.f, kHeaderY}, 28,
                                engine::TextAnchor::MiddleLeft);
        // Right-aligned up to x = 260, exactly where the left-aligned text_RankNum begins, so the
        // two read as one phrase.
        p->text_RankMao = Label("text_RankMao", root, "", {110.f, 30.f}, {205.f, kHeaderY}, 24,
                                engine::TextAnchor::MiddleRight, kDim);
        p->text_RankNum = Label("text_RankNum", root, "", {150.f, 34.f}, {335.f, kHeaderY}, 26,
                                engine::TextAnchor::MiddleLeft);
        p->img_titleRank =
            Img("img_titleRank", root, {56.f, 56.f}, {440.f, kHeaderY}, kWhite, "Prefabs/Military/9");
        p->img_titleRank->SetRaycastTarget(false);
        engine::Image* arrow =
            Img("titleRankUpOrDown", root, {22.f, 22.f}, {480.f, kHeaderY}, kGreen, "Sprites/UI/Knob");
        arrow->SetRaycastTarget(false);
        p->titleRankUpOrDown = arrow->GetGameObject();
        p->btn_FreeGift = Tap("btn_FreeGift", root, {64.f, 64.f}, {560.f, kHeaderY}, kWhite, "", 20,
                              "Prefabs/BoxSprite/Box2");
        p->btn_SuperGift = Tap("btn_SuperGift", root, {64.f, 64.f}, {640.f, kHeaderY}, kWhite, "", 20,
                               "Prefabs/BoxSprite/Box4");
        p->btn_Setting =
            Tap("btn_Setting", root, {64.f, 64.f}, {910.f, kHeaderY}, kDim, "=", 34, "Sprites/UI/Knob");
        // Fills the space between btn_SuperGift, ending at 672, and btn_Setting, starting at 878.
        TiLiManager::AddToFrame(root, 775.f, kHeaderY);
        BoxPoolItem::AddToFrame(root, 212.f, -276.f);  // in the stage tab's free strip above the tabs

        // Tab bar.
        engine::Image* bar = Img("TabBar", root, {1920.f, 198.f}, {0.f, kTabY}, kBar);
        bar->SetRaycastTarget(false);
        // TabButton hands titles back through raw pointers, while the panel's fields are Refs, so
        // locals receive them first.
        engine::Text* titleWeapon = nullptr;
        engine::Text* titleSkill = nullptr;
        engine::Text* titleShop = nullptr;
        p->btn_Stage = TabButton(root, "btn_Stage", 0, "STAGE", nullptr, "Prefabs/BgSprite/1");
        p->btn_Weapon = TabButton(root, "btn_Weapon", 1, "", &titleWeapon, "Prefabs/WeaponIcon/1");
        // Field names and roles part here: btn_Shop carries the skill title and skill badge, while
        // btn_Money carries the shop title and image_RedPoint.
        p->btn_Shop = TabButton(root, "btn_Shop", 2, "", &titleSkill, "Sprites/Icon/Star");
        p->btn_Prop = TabButton(root, "btn_Prop", 3, "ATTRIBUTE", nullptr, "Sprites/Icon/Health");
        p->btn_Money = TabButton(root, "btn_Money", 4, "", &titleShop, "Prefabs/MoneySprite/金条");
        p->text_WeaponTitle = titleWeapon;
        p->text_SkillTitle = titleSkill;
        p->text_ShopTitle = titleShop;
        // One local serves all three badges. Each Badge call overwrites it, so it has to be copied
        // into its field before the next call.
        engine::Text* red = nullptr;
        p->image_WeaponRed = Badge("image_WeaponRed", p->btn_Weapon.Get(), {150.f, 62.f}, &red);
        p->text_WeaponRed = red;
        p->image_SkillRed = Badge("image_SkillRed", p->btn_Shop.Get(), {150.f, 62.f}, &red);
        p->text_SkillRed = red;
        p->image_RedPoint = Badge("image_RedPoint", p->btn_Money.Get(), {150.f, 62.f}, &red);
        p->text_Red = red;

        // Effects and bubbles.
        p->FailTipsPar = Burst("FailTipsPar", root, {0.f, kTabY}, kAccent);
        p->MoneyParticle = Burst("MoneyParticle", root, {-175.f, kHeaderY}, kGold);
        p->CoinsParticle = Burst("CoinsParticle", root, {65.f, kHeaderY}, kGold);
        p->TiLiParticle = Burst("TiLiParticle", root, {760.f, kHeaderY}, kGreen);
        GameObject* strength = engine::UIFactory::CreateRect("StrengthBg", root, {600.f, 40.f}, {0.f, 0.f});
        // Twelve 40-unit images at a pitch of 50 run from x = -275 to 275, so the row's outer
        // edges at 295 stay within the 600-unit parent.
        for (int i = 0; i < 12; ++i)
            Img("Strength" + std::to_string(i), strength, {40.f, 40.f}, {-275.f + 50.f * i, 0.f}, kAccent)
                ->SetRaycastTarget(false);
        strength->SetActive(false);
        p->StrengthBg = strength;
        // The bubbles sit at x = -560, 0 and 560 with 40 units between them, and are stored left
        // to right, so an index into transforms is also a screen position.
        for (int k = 0; k < 3; ++k) {
            engine::Image* bubble = Img("Tips" + std::to_string(k), root, {520.f, 70.f},
                                        {-560.f + 560.f * k, -250.f}, kWhite, "Sprites/UI/Panel");
            bubble->SetRaycastTarget(false);
            Label("TipsText", bubble->GetGameObject(), "", {500.f, 60.f}, {0.f, 0.f}, 22);
            bubble->GetGameObject()->SetActive(false);
            p->transforms.push_back(bubble->GetTransform());
        }
        engine::Image* black = Img("black_Image", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f});
        engine::RectTransform::Of(black->GetGameObject())->Stretch();
        // Black at zero alpha and closed to raycasts, this full-screen layer neither shows nor
        // blocks the controls beneath it.
        black->SetRaycastTarget(false);
        p->black_Image = black;

        // Last, so it covers everything while it fades.
        engine::Image* cover = Img("LoadToBattlePanel", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        engine::RectTransform::Of(cover->GetGameObject())->Stretch();
        cover->GetGameObject()->SetActive(false);
        p->LoadToBattlePanel = cover;
        return root;
    });
}
