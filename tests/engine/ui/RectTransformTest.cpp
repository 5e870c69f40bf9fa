// Rectangle layout: anchors, pivot, offsets and the canvas scaler at different screen sizes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// Compares x and y and ignores depth, so a corner from WorldCorners can be checked against a flat
// screen point. EXPECT_NEAR doesn't stop the test, so both axes are reported when both are off.
void ExpectNear(glm::vec3 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

using RectTransformTest = UiWorld;

TEST_F(RectTransformTest, AnchorsFollowTheScaledScreen) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // The reference is 800 by 600. At 1600 by 600 the width ratio is 2 and the height ratio 1:
    // match 0 takes the width's 2, match 1 the height's 1, and match 0.5 their geometric mean, the
    // square root of 2, not the plain average of 1.5.
    const Case cases[] = {
        {800, 600, 0.f, 1.f},
        {1600, 1200, 0.f, 2.f},
        {1600, 600, 0.f, 2.f},
        {1600, 600, 1.f, 1.f},
        {1600, 600, 0.5f, std::sqrt(2.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        // The canvas and both rectangles are made anew in each pass, so no pointer from an earlier
        // case is used after this call.
        engine::RestartWorld();
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {800, 600}, c.match);
        // A badge in the top-right corner, 10 units inside both edges.
        RectTransform* badge = RectTransform::Of(UIFactory::CreateRect("Badge", canvas->GetGameObject()));
        // With both anchors on one point the size delta is the badge's whole size, and with the
        // pivot at the top right the anchored position is the distance from the canvas corner to
        // the badge's own corner.
        badge->SetAnchors({1, 1}, {1, 1});
        badge->SetPivot({1, 1});
        badge->SetSizeDelta({100, 50});
        badge->SetAnchoredPosition({-10, -10});
        // A stretched panel inset by its offsets.
        RectTransform* panel = RectTransform::Of(UIFactory::CreateRect("Panel", canvas->GetGameObject()));
        panel->Stretch();
        // The minimum offset counts from the lower-left anchor and the maximum from the
        // upper-right one, so positive values here and negative values there both inset the panel.
        // Together they take 10 + 30 = 40 units off its width and 20 + 40 = 60 off its height.
        panel->SetOffsetMin({10, 20});
        panel->SetOffsetMax({-30, -40});

        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        float s = c.scale;
        auto corners = badge->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        // Corners are in screen pixels while the layout values are canvas units, hence the factor
        // s. At 1600 by 1200 and scale 2 the badge runs from (1380, 1080) to (1580, 1180).
        ExpectNear(corners[2], {c.w - 10 * s, c.h - 10 * s});
        ExpectNear(corners[0], {c.w - 110 * s, c.h - 60 * s});
        ExpectNear(corners[1], {c.w - 110 * s, c.h - 10 * s});
        ExpectNear(corners[3], {c.w - 10 * s, c.h - 60 * s});
        // Rect is in canvas units, so the screen size is divided by the scale first: 1600 / 2 - 40
        // = 760 wide and 1200 / 2 - 60 = 540 high in the second case.
        EXPECT_NEAR(panel->Rect().width, c.w / s - 40, 1e-3f);
        EXPECT_NEAR(panel->Rect().height, c.h / s - 60, 1e-3f);
        ExpectNear(panel->WorldCorners()[0], {10 * s, 20 * s});
    }
}

TEST_F(RectTransformTest, ResizingTheScreenRelaysOutChildren) {
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
    RectTransform* bar = RectTransform::Of(UIFactory::CreateRect("Bar", canvas->GetGameObject()));
    // The anchors span the bottom edge, so the zero in the size delta's x means "as wide as the
    // parent", while its y is the full height because the anchors don't spread vertically.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, 80});
    EXPECT_NEAR(bar->Rect().width, 1280, 1e-3f);
    Screen::SetSize(2560, 1080);  // twice as wide: scale 2 by width
    // The canvas is still 1280 units wide, as 2560 pixels at scale 2. The bar's height shows the
    // scale in pixels: 80 units become 160. The height ratio of 1.5 has no say with match 0.
    EXPECT_NEAR(bar->Rect().width, 1280, 1e-3f);
    ExpectNear(bar->WorldCorners()[2], {2560, 160});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas");
    RectTransform* panel = RectTransform::Of(UIFactory::CreateRect("Panel", canvas->GetGameObject()));
    panel->SetAnchors({0, 0}, {0, 0});  // anchor point at the canvas's lower-left corner
    panel->SetAnchoredPosition({100, 50});
    // The local position is measured from the middle of the 1280 by 720 canvas and the anchored
    // position from its lower-left corner, so they differ by half the canvas: 100 - 640 = -540 and
    // 50 - 360 = -310.
    EXPECT_EQ(panel->GetTransform()->LocalPosition(), glm::vec3(-540, -310, 0));
    // Parking a panel off screen through its transform, as panels do when they close.
    panel->GetTransform()->SetLocalPosition({-2800, 0, 0});
    // The same conversion the other way: writing the transform has to update the anchored
    // position, adding back 640 and 360.
    EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(-2800 + 640, 360));
    // The anchored position keeps its meaning when the parent changes size.
    Screen::SetSize(2560, 1440);
    EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(-2800 + 640, 360));
}

TEST_F(RectTransformTest, EdgeInsetsAndSizeWithAnchors) {
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
    RectTransform* r = RectTransform::Of(UIFactory::CreateRect("R", canvas->GetGameObject()));
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 100);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 200);
    auto c = r->WorldCorners();
    // The top-left and bottom-right corners together pin all four edges: the top at 720 - 20 =
    // 700, the bottom 100 lower at 600, the left at 30 and the right at 230.
    ExpectNear(c[1], {30, 700});
    ExpectNear(c[3], {230, 600});
    r->SetAnchors({0, 0}, {0.5f, 1});
    // The anchors now span half the canvas, 640 units. The size delta is what is added to that
    // span, so a width of 100 needs 100 - 640 = -540.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(r->Rect().width, 100, 1e-3f);
    EXPECT_NEAR(r->SizeDelta().x, 100 - 640, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalLayout) {
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
    GameObject* a = UIFactory::CreateRect("A", canvas->GetGameObject(), {400, 400}, {-300, 0});
    GameObject* b = UIFactory::CreateRect("B", canvas->GetGameObject(), {200, 200}, {300, 100});
    RectTransform* toast = RectTransform::Of(UIFactory::CreateRect("Toast", a, {50, 50}, {20, 30}));
    glm::vec3 before = toast->WorldCorners()[0];
    // Passing true keeps the world place, so the anchored position is recomputed. The toast is at
    // (-280, 30) from the canvas centre and B at (300, 100), which leaves (-580, -70) relative to
    // B.
    toast->GetTransform()->SetParent(b->GetTransform(), true);
    ExpectNear(toast->WorldCorners()[0], glm::vec2(before));
    EXPECT_EQ(toast->AnchoredPosition(), glm::vec2(20 - 300 - 300, 30 - 100));
    // Passing false keeps the layout values, so the toast jumps on screen. Its centre is now -300
    // - 580 = -880 from the canvas centre in x and -70 in y; less half its size of 50, the
    // lower-left corner lands at (-265, 265).
    toast->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_EQ(toast->AnchoredPosition(), glm::vec2(20 - 300 - 300, 30 - 100));
    ExpectNear(toast->WorldCorners()[0], {640 - 300 - 580 - 25, 360 - 70 - 25});
}

// A rectangle read straight after a change above it, with no layout pass between and nothing else
// moving, is what a relayout of every rectangle gives.
TEST_F(RectTransformTest, ReadsFollowEveryChangeAbove) {
    GameObject* holder = GameObject::Create("Holder");
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
    canvas->GetTransform()->SetParent(holder->GetTransform(), false);
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    RectTransform* panel = RectTransform::Of(UIFactory::CreateRect("Panel", canvas->GetGameObject()));
    panel->Stretch();
    RectTransform* inner = RectTransform::Of(UIFactory::CreateRect("Inner", panel->GetGameObject()));
    inner->Stretch();
    inner->SetOffsetMin({10, 10});
    RectTransform* leaf = RectTransform::Of(UIFactory::CreateRect("Leaf", inner->GetGameObject(), {40, 20}));
    // A corner anchor makes the leaf shift when a rectangle above it is resized. One anchored at
    // the centre could stay put under an even resize, and the check that something moved would
    // fail.
    leaf->SetAnchors({1, 1}, {1, 1});
    struct Case {
        const char* what;
        std::function<void()> change;
        // Cases that leave this out get true, so just the exceptions have to spell it out.
        bool moves = true;  // the leaf ends elsewhere on the screen
    };
    const Case cases[] = {
        {"the panel two levels up resized",
         [&] {
             panel->SetSizeDelta({-100, -60});
         }},
        {"the parent's pivot",
         [&] {
             inner->SetPivot({0, 1});
         }},
        {"the scaler's reference",
         [&] {
             // A plain assignment to a field, with no method call to announce it, so the next read
             // has to notice the new value by itself.
             scaler->referenceResolution = {640, 360};
         }},
        {"the screen", [&] { Screen::SetSize(1920, 1080); }},
        {"the canvas's holder moved (the canvas stays on the screen)",
         [&] {
             holder->GetTransform()->SetLocalPosition({50, 0, 0});
         },
         false},
        {"the leaf moved, then the panel resized",
         [&] {
             // Two changes with no read between them: the leaf's own move must still count when
             // the panel's new size is worked out.
             leaf->GetTransform()->SetLocalPosition({-30, 5, 0});
             panel->SetSizeDelta({-20, -20});
         }},
    };
    // Changes are not undone between cases, so each one starts from the layout the earlier ones
    // left.
    for (const Case& c : cases) {
        const auto before = leaf->WorldCorners();
        c.change();
        // This read must come before Bump, which forces the relayout it is compared with; the
        // other way round, a stale read would go unnoticed.
        const auto read = leaf->WorldCorners();
        RectTransform::Bump();
        EXPECT_EQ(read, leaf->WorldCorners()) << c.what;
        if (c.moves) {
            // Without this a case whose change had no effect would pass, since both reads would
            // agree on the old place.
            EXPECT_NE(read, before) << c.what << " changed nothing";
        }
    }
}

// Each thing a rectangle's placement reads, changed with the rectangle read just before (so that
// the cheap check for "nothing changed" is what answers the next read), then read straight away:
// the rectangle must follow, exactly as a relayout of every rectangle places it.
TEST_F(RectTransformTest, QuietReadsFollowEveryInput) {
    GameObject* holder = GameObject::Create("Holder");
    Canvas* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f);
    canvas->GetTransform()->SetParent(holder->GetTransform(), false);
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    GameObject* root = canvas->GetGameObject();
    // Grandparent, parent and leaf: a stretched panel, an inset box, a corner badge.
    RectTransform* panel = RectTransform::Of(UIFactory::CreateRect("Panel", root));
    panel->Stretch();
    panel->SetOffsetMax({-200, -100});
    RectTransform* box = RectTransform::Of(UIFactory::CreateRect("Box", panel->GetGameObject()));
    box->Stretch();
    box->SetOffsetMin({10, 20});
    RectTransform* leaf = RectTransform::Of(UIFactory::CreateRect("Leaf", box->GetGameObject(), {40, 20}));
    leaf->SetAnchors({1, 1}, {1, 1});
    // A row laying out two cells; a stretched fill inside the second.
    GameObject* row = UIFactory::CreateRect("Row", root, {600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The fill is stretched inside the second cell, so it shows whatever the group does to that
    // cell when the spacing or a sibling changes.
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    GameObject* first = UIFactory::CreateRect("First", row, {50, 50});
    GameObject* second = UIFactory::CreateRect("Second", row, {50, 50});
    RectTransform* fill = RectTransform::Of(UIFactory::CreateRect("Fill", second));
    fill->Stretch();
    // A stretched rectangle under an object with no rectangle of its own (yet).
    GameObject* plain = GameObject::Create("Plain");
    // The parent has a transform but no rectangle at this point. A later case calls
    // RectTransform::Of on it for the effect alone and drops the result.
    plain->GetTransform()->SetParent(root->GetTransform(), false);
    RectTransform* loose = RectTransform::Of(UIFactory::CreateRect("Loose", plain));
    loose->Stretch();
    loose->SetOffsetMin({5, 5});
    // A canvas inside the first, which becomes a root when the outer canvas goes.
    GameObject* inner = UIFactory::CreateRect("Inner", panel->GetGameObject(), {300, 200});
    inner->AddComponent<Canvas>();
    RectTransform* innerLeaf = RectTransform::Of(UIFactory::CreateRect("InnerLeaf", inner));
    innerLeaf->Stretch();
    // A canvas in front of a camera, which follows the camera's moves.
    GameObject* camObj = GameObject::Create("UICamera");
    auto* cam = camObj->AddComponent<Camera>();
    Canvas* camCanvas = UIFactory::CreateCanvas("CamCanvas", {1280, 720}, 0.f);
    camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(cam);
    camCanvas->SetPlaneDistance(50);
    RectTransform* seen =
        RectTransform::Of(UIFactory::CreateRect("Seen", camCanvas->GetGameObject(), {40, 40}));
    seen->SetAnchors({0, 0}, {0, 0});
    // A stretched tag, to be moved under the leaf once the leaf (with no children) has changed.
    RectTransform* tag = RectTransform::Of(UIFactory::CreateRect("Tag", root));
    tag->Stretch();
    Step();

    struct Case {
        const char* what;
        RectTransform* watched;
        std::function<void()> change;
        bool moves = true;  // the watched rectangle ends elsewhere
    };
    // The order matters, because the changes add up: the leaf stays under the panel once
    // reparented, for instance. The scaler and the outer canvas are destroyed near the end, after
    // the last cases that use them.
    const Case cases[] = {
        {"its anchors", leaf,
         [&] {
             leaf->SetAnchors({0.5f, 1}, {0.5f, 1});
         }},
        {"its pivot", leaf,
         [&] {
             leaf->SetPivot({0, 0});
         }},
        {"its size delta", leaf,
         [&] {
             leaf->SetSizeDelta({60, 30});
         }},
        {"its anchored position", leaf,
         [&] {
             leaf->SetAnchoredPosition({-5, -7});
         }},
        {"its transform moved", leaf,
         [&] {
             leaf->GetTransform()->SetLocalPosition({3, 4, 0});
         }},
        {"the parent's size", leaf,
         [&] {
             box->SetOffsetMax({-30, -40});
         }},
        {"the parent's pivot", leaf,
         [&] {
             box->SetPivot({0, 1});
         }},
        {"the grandparent's size", leaf,
         [&] {
             panel->SetSizeDelta({-300, -150});
         }},
        {"the grandparent moved", leaf,
         [&] {
             panel->SetAnchoredPosition({25, 0});
         }},
        {"the grandparent's transform moved", leaf,
         [&] {
             panel->GetTransform()->SetLocalPosition({-60, 10, 0});
         }},
        {"the scaler's reference", leaf,
         [&] {
             // The scale goes from 1 to 2 and the canvas shrinks to 640 by 360 units. The next
             // cases build on this: with match 0 a screen height of 1440 keeps scale 2 but makes
             // the canvas 720 units high, a width of 1920 gives scale 3, and match 1 then gives
             // 1440 / 360 = 4.
             scaler->referenceResolution = {640, 360};
         }},
        {"the screen's height", leaf, [&] { Screen::SetSize(1280, 1440); }},
        {"the screen's width", leaf, [&] { Screen::SetSize(1920, 1440); }},
        {"the scaler's match", leaf, [&] { scaler->matchWidthOrHeight = 1.f; }},
        {"the canvas's holder moved", leaf,
         [&] {
             holder->GetTransform()->SetLocalPosition({50, 0, 0});
         },
         false},
        {"reparented", leaf, [&] { leaf->GetTransform()->SetParent(panel->GetTransform(), false); }},
        {"the parent reparented", fill,
         [&] { second->GetTransform()->SetParent(box->GetTransform(), false); }},
        {"back under the layout group", fill,
         [&] {
             second->GetTransform()->SetParent(row->GetTransform(), false);
             // The cases about the layout group step inside the change, giving the group a frame
             // to place its cells before the read.
             Step();
         }},
        {"the group's spacing", fill,
         [&] {
             group->spacing = 40;
             Step();
         }},
        {"a sibling switched off", fill,
         [&] {
             first->SetActive(false);
             Step();
         }},
        {"a sibling switched on", fill,
         [&] {
             first->SetActive(true);
             Step();
         }},
        {"the plain parent given a rectangle", loose, [&] { RectTransform::Of(plain); }},
        {"the camera moved", seen,
         [&] {
             // Neither the canvas nor the watched rectangle is touched here; the change has to be
             // picked up from the camera's transform.
             camObj->GetTransform()->SetPosition({0, 2, -5});
         }},
        {"the camera canvas's distance", seen, [&] { camCanvas->SetPlaneDistance(80); }},
        {"the scaler asked to be destroyed", leaf, [&] { Destroy(scaler); }},
        {"moved under a childless rectangle just resized", tag,
         [&] {
             leaf->SetSizeDelta({90, 50});
             // The result is dropped. The call brings the tag up to date under its old parent
             // while the leaf's new size has not been read, so the move that follows must still
             // find the leaf at 90 by 50.
             tag->Rect();
             tag->GetTransform()->SetParent(leaf->GetTransform(), false);
         }},
        {"the outer canvas asked to be destroyed", innerLeaf, [&] { Destroy(canvas); }},
    };
    // A rectangle watched by a new case has to be added here too, or its first read would not be a
    // quiet one.
    const RectTransform* all[] = {leaf, fill, loose, innerLeaf, seen, tag};
    for (const Case& c : cases) {
        // Rect is called for its effect: it settles all the rectangles, not just the watched one,
        // before the change.
        for (const RectTransform* r : all) r->Rect();
        const auto before = c.watched->WorldCorners();
        c.change();
        const auto read = c.watched->WorldCorners();
        const glm::vec2 anchored = c.watched->AnchoredPosition();
        RectTransform::Bump();
        // Exact equality rather than a tolerance: the quick read and the forced relayout work from
        // the same inputs and must agree to the last bit.
        EXPECT_EQ(read, c.watched->WorldCorners()) << c.what;
        EXPECT_EQ(anchored, c.watched->AnchoredPosition()) << c.what;
        if (c.moves) {
            EXPECT_NE(read, before) << c.what << " changed nothing";
        }
    }
}
