// Layout groups and size fitters: positions, controlled and expanded sizes, grids, and fitting
// to content (including the immediate relayout when a fitter is switched back on).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiWorld.h"

using namespace engine;

class LayoutGroupTest : public UiWorld {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the canvas is created in the world it prepares.
        UiWorld::SetUp();
        canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
    }
    // Left and top of a child, measured from its parent's left and top edges.
    static glm::vec2 LeftTop(GameObject* child) {
        // Corner 1 is the top left. World y points up, so the subtraction is turned round to make
        // distances below the parent's top positive. The results equal layout units only while
        // nothing above the child is scaled.
        RectTransform* r = RectTransform::Of(child);
        RectTransform* p = r->ParentRect();
        glm::vec3 tl = r->WorldCorners()[1], ptl = p->WorldCorners()[1];
        return {tl.x - ptl.x, ptl.y - tl.y};
    }
    // Children are added in order Kid0, Kid1 and so on, and the layout groups place them in that
    // sibling order.
    std::vector<GameObject*> Kids(GameObject* parent, int n, glm::vec2 size) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(UIFactory::CreateRect("Kid" + std::to_string(i), parent, size));
        return out;
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalRowsPlaceAndSizeChildren) {
    GameObject* row = UIFactory::CreateRect("Row", canvas, {400, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.top = 4;
    group->spacing = 5;
    // Expansion is turned off so that the children keep their 100 by 50 and the positions follow
    // from padding and spacing alone.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto kids = Kids(row, 3, {100, 50});
    Step();
    EXPECT_EQ(LeftTop(kids[0]), glm::vec2(10, 4));
    // 10 + 2 * (100 + 5) = 220.
    EXPECT_EQ(LeftTop(kids[2]), glm::vec2(220, 4));

    // Centred: the spare 400 - 10 - 310 = 80 splits on both sides of the row.
    group->childAlignment = TextAnchor::MiddleCenter;
    Step();
    // Across: 10 + 80 / 2 = 50. Down: 100 - 4 - 50 leaves 46, half of it on top of the padding, so
    // 4 + 23 = 27.
    EXPECT_EQ(LeftTop(kids[0]), glm::vec2(50, 27));

    // Controlled and expanded: plain rectangles prefer no width, so the 380 units left after
    // padding and spacing go by flexible sizes (1, 2, 1).
    group->childControlWidth = group->childForceExpandWidth = true;
    // The other two get their flexible size of 1 from the forced expansion, so a share is 380 / 4
    // = 95.
    kids[1]->AddComponent<LayoutElement>()->flexibleWidth = 2;
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(kids[0])->Rect().width, 95.f);
    EXPECT_FLOAT_EQ(RectTransform::Of(kids[1])->Rect().width, 190.f);
    // 10 + 95 + 5 + 190 + 5 = 305. Heights are not controlled, so the top stays at 27.
    EXPECT_EQ(LeftTop(kids[2]), glm::vec2(305, 27));
    // Ignored and inactive children take no room.
    kids[1]->GetComponent<LayoutElement>()->ignoreLayout = true;
    kids[2]->SetActive(false);
    Step();
    // With one child left there is no spacing to take off: 400 - 10 = 390.
    EXPECT_FLOAT_EQ(RectTransform::Of(kids[0])->Rect().width, 390.f);
}

TEST_F(LayoutGroupTest, VerticalColumnWithFitter) {
    GameObject* column = UIFactory::CreateRect("Column", canvas, {200, 10});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding.top = group->padding.bottom = 5;
    group->spacing = 10;
    group->childForceExpandHeight = false;
    // The fitter takes the height that the group on the same object prefers. The column starts at
    // 10, less than its content, so it has to grow.
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UIFactory::CreateRect("A", column, {200, 30});
    GameObject* b = UIFactory::CreateRect("B", column, {200, 40});
    Step();
    // Padding, both children and one gap: 5 + 30 + 10 + 40 + 5 = 90.
    EXPECT_FLOAT_EQ(RectTransform::Of(column)->Rect().height, 90.f);
    EXPECT_EQ(LeftTop(b), glm::vec2(0, 45));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsCorner) {
    // The width of 210 holds exactly two cells with their gap, 100 + 10 + 100, so five children
    // make three rows.
    GameObject* grid = UIFactory::CreateRect("Avatars", canvas, {210, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Children of 1 by 1 show that the cell size replaces their own.
    auto kids = Kids(grid, 5, {1, 1});
    Step();
    EXPECT_EQ(LeftTop(kids[1]), glm::vec2(110, 0));
    // The fifth child opens the third row: 2 * (100 + 10) = 220.
    EXPECT_EQ(LeftTop(kids[4]), glm::vec2(0, 220));
    EXPECT_FLOAT_EQ(RectTransform::Of(kids[4])->Rect().width, 100.f);
    // Three rows and two gaps: 3 * 100 + 2 * 10 = 320.
    EXPECT_FLOAT_EQ(RectTransform::Of(grid)->Rect().height, 320.f);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 1;
    Step();
    // A single column puts the fifth child four cells down, 4 * 110 = 440; with nothing beside it,
    // starting from the right leaves x at 0.
    EXPECT_EQ(LeftTop(kids[4]), glm::vec2(0, 440));
}

TEST_F(LayoutGroupTest, FitterSwitchedBackOnShrinksAtOnce) {
    Text* bonus = UIFactory::CreateText("Bonus", canvas, " +2.4", {10, 30});
    auto* fitter = bonus->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    float wide = RectTransform::Of(bonus->GetGameObject())->Rect().width;
    // The text was created 10 wide, so more than 20 proves that the fitter widened it.
    EXPECT_GT(wide, 20.f);
    bonus->SetText("");
    // No Step follows the new text, so the width can only reach 0 if switching the fitter on lays
    // out by itself.
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
    EXPECT_FLOAT_EQ(RectTransform::Of(bonus->GetGameObject())->Rect().width, 0.f);
}

// A screen that does not change is not laid out again; each kind of change that moves something
// is seen by the next pass, and the result is what a full layout gives.
TEST_F(LayoutGroupTest, OnlyChangesLayOutAgain) {
    GameObject* row = UIFactory::CreateRect("Row", canvas, {600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    // With widths controlled, the label's preferred width decides where the children after it
    // start, so changes to its text can be seen in their positions.
    group->childControlWidth = true;
    Text* label = UIFactory::CreateText("Label", row, "Hi", {10, 40});
    auto kids = Kids(row, 2, {100, 50});
    auto* element = kids[0]->AddComponent<LayoutElement>();
    element->preferredWidth = 100;
    kids[1]->AddComponent<LayoutElement>()->preferredWidth = 100;
    UIFactory::CreateText("Clock", canvas, "0", {200, 40});  // sized by no one
    auto& updater = World::Get().GetService<CanvasUpdater>();
    // Lets the first layout settle before the pass count is taken as the baseline.
    Step(3);
    int64_t passes = updater.LayoutPasses();
    Step(5);
    EXPECT_EQ(updater.LayoutPasses(), passes) << "nothing changed";
    // This text sits directly on the canvas with no group or fitter, so its content cannot move
    // anything.
    GameObject::Find("UICanvas/Clock")->GetComponent<Text>()->SetText("1");
    Step(2);
    EXPECT_EQ(updater.LayoutPasses(), passes) << "a text no layout reads";

    // The label comes first in the row, so at this point the first child's left edge is the width
    // of "Hi".
    float x0 = LeftTop(kids[0]).x;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> seen;
    };
    // The cases build on one another and must keep their order. Spacing stays 7 from the first on;
    // once the label is hidden the first child starts at 0, the second then at 150 + 7 = 157, and
    // after the swap the first at 100 + 7 = 107. Several changes write plain fields with no setter
    // to report them, so the updater has to notice them itself.
    const Case cases[] = {
        {"group spacing", [&] { group->spacing = 7; }, [&] { return LeftTop(kids[0]).x == x0 + 7; }},
        {"text", [&] { label->SetText("Hello there"); }, [&] { return LeftTop(kids[0]).x > x0 + 7 + 20; }},
        {"font size", [&] { label->fontSize = 40; }, [&] { return LeftTop(kids[0]).x > x0 + 7 + 100; }},
        {"activity", [&] { label->GetGameObject()->SetActive(false); },
         [&] { return LeftTop(kids[0]).x == 0; }},
        {"layout element", [&] { element->preferredWidth = 150; }, [&] { return LeftTop(kids[1]).x == 157; }},
        {"sibling order", [&] { kids[1]->GetTransform()->SetSiblingIndex(0); },
         [&] { return LeftTop(kids[0]).x == 107; }},
        {"rectangle",
         [&] {
             RectTransform::Of(row)->SetSizeDelta({800, 100});
         },
         [&] { return RectTransform::Of(row)->Size().x == 800; }},
    };
    for (const Case& c : cases) {
        passes = updater.LayoutPasses();
        c.change();
        // A single frame must be enough for the change to be noticed and laid out.
        Step();
        EXPECT_GT(updater.LayoutPasses(), passes) << c.what;
        EXPECT_TRUE(c.seen()) << c.what;
        // Follow-up passes may still run in these frames; after them the count must stand still,
        // which catches a layout that keeps triggering itself.
        Step(3);
        passes = updater.LayoutPasses();
        Step(3);
        EXPECT_EQ(updater.LayoutPasses(), passes) << "settled after " << c.what;
    }
}
