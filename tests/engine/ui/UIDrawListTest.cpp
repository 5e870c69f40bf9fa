// The draw list: canvases by sorting order, children in sibling order, masks as clip rectangles,
// invisible items left out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

using UIDrawListTest = UiWorld;

TEST_F(UIDrawListTest, OrderClipAndVisibility) {
    Canvas* top = UIFactory::CreateCanvas("Popups");
    // Popups is created first, yet its higher order puts Toast after the items of the other
    // canvas.
    top->sortingOrder = 5;
    GameObject* main = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    UIFactory::CreateImage("Toast", top->GetGameObject());
    Image* a = UIFactory::CreateImage("A", main, {200, 100});
    // The mask still clips its children while its own graphic is left out, so A is missing from
    // the names below but shapes Inner's clip.
    a->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    UIFactory::CreateImage("Inner", a->GetGameObject(), {400, 50});
    UIFactory::CreateImage("B", main);
    UIFactory::CreateImage("Hidden", main)->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    // Moving a sibling to the front changes the order.
    GameObject::Find("A")->GetTransform()->SetAsLastSibling();

    auto items = UIDrawList::Build();
    std::vector<std::string> names;
    for (auto& i : items) names.push_back(i.graphic->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "Inner", "Toast"}));
    const UIDrawItem& inner = items[1];
    // A is 200 by 100 in the middle of 1280 by 720, so its clip starts at (540, 310). Inner keeps
    // its full 400 units, 440 to 840, because the clip is carried beside the corners and does not
    // trim them.
    EXPECT_EQ(inner.clip, glm::ivec4(540, 310, 200, 100));
    EXPECT_EQ(inner.corners[0], glm::vec2(440, 335));
    EXPECT_EQ(inner.corners[2], glm::vec2(840, 385));
    // B has no mask above it; a clip width of zero stands for no clipping.
    EXPECT_EQ(items[0].clip.z, 0);
}
