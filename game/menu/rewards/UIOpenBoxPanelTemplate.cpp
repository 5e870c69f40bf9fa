// The box opening screens' templates: one builder for both kinds. The dimmed backdrop doubles as
// the tap target that hurries a box; the cards sit in a grid centred on the panel, so their local
// space is the panel's and the piles' local positions are where they fly.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/rewards/UIOpenBoxPanel.h"
#include "menu/rewards/UIOpenLevelBoxPanel.h"

using engine::GameObject;
using namespace lobbyui;

namespace {

// BuildPanel instantiates this path and RegisterTemplate registers it, so both go through this one
// constant.
constexpr const char* kCardTemplate = "Prefabs/OpenBox/Item";
constexpr glm::vec2 kCardSize{300.f, 380.f};

// One card: the back "Bg", the face "Show" (second child) and the highlight "BladeLight".
GameObject* BuildCard() {
    GameObject* item = engine::UIFactory::CreateRect("Item", nullptr, kCardSize);
    Img("Bg", item, kCardSize, {0.f, 0.f}, kWhite, "Prefabs/CardBack/Star1");
    GameObject* show = Img("Show", item, kCardSize, {0.f, 0.f}, {0.93f, 0.9f, 0.8f, 1.f}, "Sprites/UI/Panel")
                           ->GetGameObject();
    // Size and offset equal weaponScale and weaPos in the panel class, so the icon starts laid out
    // for a gun card.
    Img("Sprite", show, {280.8f, 144.9f}, {0.f, -4.3625f}, kWhite, "Prefabs/WeaponIcon/1")
        ->SetRaycastTarget(false);
    Label("Name", show, "", {280.f, 44.f}, {0.f, 130.f}, 28);
    Label("Num", show, "", {280.f, 44.f}, {0.f, -140.f}, 32, engine::TextAnchor::MiddleCenter, kAccent);
    GameObject* stars = engine::UIFactory::CreateRect("StarPool", show, {200.f, 44.f}, {0.f, -95.f});
    // Four stars 44 apart, centred on the pool: x is -66, -22, 22 and 66, which leaves a gap of 4
    // between the 40-wide icons.
    for (int k = 0; k < 4; ++k)
        Img(std::to_string(k), stars, {40.f, 40.f}, {-66.f + 44.f * k, 0.f}, kWhite, "Sprites/Icon/Star")
            ->SetRaycastTarget(false);
    // Takes the face's graphics out of raycasts, so a tap on a turned card is not caught by its
    // face. This runs while the face is still active, before it is hidden below.
    for (auto* g : show->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
    show->SetActive(false);
    // The highlight is drawn over the card, so it is a glowing strip along the card's foot.
    engine::Image* blade = Img("BladeLight", item, {kCardSize.x, 36.f}, {0.f, -kCardSize.y * 0.5f - 4.f},
                               {1.f, 1.f, 1.f, 0.f}, "Sprites/Effects/Glow");
    // The strip starts with alpha 0, but an invisible image can still catch taps, so it is taken
    // out of raycasts too.
    blade->SetRaycastTarget(false);
    return item;
}

// Both screens share this layout and differ in the component added to the root. With
// UIOpenLevelBoxPanel as Panel, the constructor sets levelBox, so nothing here has to.
template <class Panel>
GameObject* BuildPanel(const std::string& name) {
    GameObject* root = engine::UIFactory::CreateRect(name, nullptr, {1920.f, 1080.f});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* p = root->AddComponent<Panel>();
    p->canvasGroup = group;
    p->bgImage = Img("bgImage", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f});
    p->bgImage->SetRaycastTarget(false);
    // Fully transparent but still a raycast target, unlike bgImage. It is created before the box
    // and the cards, so it lies behind them and gets the taps that miss them.
    p->btn_Close =
        Img("btn_Close", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f})->GetGameObject();
    // The piles the cards fly to: the lobby's gun and skill tabs.
    p->WeaponObjPos = engine::UIFactory::CreateRect("WeaponObjPos", root, {10.f, 10.f}, {-380.f, -480.f});
    Burst("WeaponStarPar", p->WeaponObjPos.Get(), {0.f, 0.f}, kGold);
    p->SkillObjPos = engine::UIFactory::CreateRect("SkillObjPos", root, {10.f, 10.f}, {-190.f, -480.f});
    Burst("SkillStarPar", p->SkillObjPos.Get(), {0.f, 0.f}, kGreen);

    GameObject* boxItem = engine::UIFactory::CreateRect("BoxItem", root, {360.f, 360.f});
    p->BoxItem = boxItem;
    p->btn_Box = Img("btn_Box", boxItem, {320.f, 320.f}, {0.f, 0.f}, kWhite, "Prefabs/BoxSprite/Box2")
                     ->GetGameObject();
    boxItem->SetActive(false);
    p->OpenBoxPar = Burst("OpenBoxPar", root, {0.f, 0.f}, kGold);

    GameObject* content = engine::UIFactory::CreateRect("Content", root, {1300.f, 800.f});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCardSize;
    grid->spacing = {24.f, 24.f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 300 + 3 * 24 = 1272 of the 1300 width, and two rows take 2 * 380 + 24
    // = 784 of the 800 height. The kCards limit of 8 therefore just fits; larger cards or gaps
    // would spill out of Content.
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    p->Content = content;
    GameObject* card = engine::Templates::Instantiate(kCardTemplate, content->GetTransform());
    card->SetName("Item");
    content->SetActive(false);

    p->AfterOpenCardPar = Burst("AfterOpenCardPar", root, {0.f, 0.f}, {1.f, 0.95f, 0.7f, 0.5f});
    // The effect's rect becomes 380 by 460, which leaves a margin of 40 around a card on each
    // side.
    if (auto* rt = engine::RectTransform::Of(p->AfterOpenCardPar->GetGameObject()))
        rt->SetSizeDelta(kCardSize + glm::vec2(80.f));
    p->GreenPar = Burst("GreenPar", root, {0.f, 0.f}, kGreen);
    p->BluePar = Burst("BluePar", root, {0.f, 0.f}, {0.35f, 0.55f, 1.f, 1.f});
    p->PurplePar = Burst("PurplePar", root, {0.f, 0.f}, {0.7f, 0.35f, 1.f, 1.f});
    p->OrangePar = Burst("OrangePar", root, {0.f, 0.f}, kAccent);
    return root;
}

}  // namespace

void UIOpenBoxPanel::RegisterTemplate() {
    // The panel builders instantiate the card template when they run, so it has to be registered
    // before either panel is built.
    engine::Templates::Register(kCardTemplate, [] { return BuildCard(); });
    engine::Templates::Register("Prefabs/UIPanelType/UIOpenBoxPanel",
                                [] { return BuildPanel<UIOpenBoxPanel>("UIOpenBoxPanel"); });
    engine::Templates::Register("Prefabs/UIPanelType/UIOpenLevelBoxPanel",
                                [] { return BuildPanel<UIOpenLevelBoxPanel>("UIOpenLevelBoxPanel"); });
}
