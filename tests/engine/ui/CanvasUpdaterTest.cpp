// The layout pass canvas by canvas: after each kind of change, what the pass laid out again is what
// a full layout of every canvas gives, and it reached only the part of the screen concerned.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// Every rectangle under a canvas, active or not, with what the layout decides of it.
struct Placed {
    std::string name;
    glm::vec3 local;
    glm::vec2 size;
    glm::vec3 corner;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> Snapshot(const std::vector<GameObject*>& roots) {
    std::vector<Placed> out;
    for (GameObject* root : roots)
        root->VisitSubtree(true, [&](const GameObject* g) {
            if (auto* r = g->GetComponent<RectTransform>())
                out.push_back(
                    {g->Name(), g->GetTransform()->LocalPosition(), r->Size(), r->WorldCorners()[0]});
            return true;
        });
    return out;
}

int SubtreeSize(const GameObject* g) {
    int n = 0;
    g->VisitSubtree(false, [&](const GameObject*) { return ++n, true; });
    return n;
}
}  // namespace

class CanvasUpdaterTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        hud = UIFactory::CreateCanvas("Hud")->GetGameObject();
        other = UIFactory::CreateCanvas("Other")->GetGameObject();
        // A column sized to its content: texts and a row of icons with set widths.
        column = UIFactory::CreateRect("Column", hud, {300, 10});
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->spacing = 4;
        v->childControlHeight = true;
        v->childForceExpandHeight = false;
        column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        label = UIFactory::CreateText("Label", column, "Score", {300, 30});
        row = UIFactory::CreateRect("Row", column, {300, 40});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->childControlWidth = true;
        h->childForceExpandWidth = false;
        for (int i = 0; i < 3; ++i)
            icons.push_back(UIFactory::CreateRect("Icon" + std::to_string(i), row, {40, 40}));
        icons[0]->AddComponent<LayoutElement>()->preferredWidth = 60;
        hidden = UIFactory::CreateRect("Hidden", row, {40, 40});
        hidden->SetActive(false);
        // A crosshair placed freely, with a mark on it.
        cross = UIFactory::CreateRect("Cross", hud, {20, 20});
        UIFactory::CreateRect("Dot", cross, {4, 4});
        // A stretched panel whose corners follow its size, and plenty more beside it.
        panel = UIFactory::CreateRect("Panel", hud, {200, 100});
        GameObject* corner = UIFactory::CreateRect("Corner", panel, {10, 10});
        RectTransform::Of(corner)->SetAnchors({1, 1}, {1, 1});
        for (int i = 0; i < 30; ++i) UIFactory::CreateRect("Hud" + std::to_string(i), panel, {5, 5});
        for (int i = 0; i < 40; ++i) UIFactory::CreateRect("Other" + std::to_string(i), other, {5, 5});
        Step(3);
    }
    GameObject *hud = nullptr, *other = nullptr, *column = nullptr, *row = nullptr, *cross = nullptr,
               *panel = nullptr, *hidden = nullptr;
    Text* label = nullptr;
    std::vector<GameObject*> icons;
};

TEST_F(CanvasUpdaterTest, ChangesLayOutOnlyTheirPartAndMatchAFullLayout) {
    auto& updater = World::Get().GetService<CanvasUpdater>();
    struct Case {
        const char* what;
        std::function<void()> change;
        GameObject* reach;  // the subtree the passes may walk (twice, as the layout settles); none:
                            // nothing needs laying out
    };
    const Case cases[] = {
        {"a free rectangle moved",
         [&] {
             RectTransform::Of(cross)->SetAnchoredPosition({120, -40});
         },
         cross},
        {"a free rectangle moved by its transform",
         [&] {
             cross->GetTransform()->SetLocalPosition({-30, 15, 0});
         },
         nullptr},
        {"a free rectangle moved by its transform and its mark resized",
         [&] {
             cross->GetTransform()->SetLocalPosition({25, -5, 0});
             RectTransform::Of(GameObject::Find("Hud/Cross/Dot"))->SetSizeDelta({6, 8});
         },
         cross},
        {"a rectangle resized",
         [&] {
             RectTransform::Of(panel)->SetSizeDelta({260, 140});
         },
         panel},
        {"a laid-out child moved by its transform",
         [&] {
             icons[1]->GetTransform()->SetLocalPosition({500, 500, 0});
         },
         column},
        {"a text in the column", [&] { label->SetText("Score\nBest"); }, column},
        {"a set width", [&] { icons[0]->GetComponent<LayoutElement>()->preferredWidth = 90; }, column},
        {"a child activated", [&] { hidden->SetActive(true); }, hud},
        {"a child added",
         [&] {
             UIFactory::CreateRect("Icon3", row, {40, 40});
         },
         hud},
        {"a child reordered", [&] { icons[2]->GetTransform()->SetAsFirstSibling(); }, hud},
    };
    for (const Case& c : cases) {
        const int64_t before = updater.ObjectsLaidOut();
        c.change();
        Step();
        const auto incremental = Snapshot({hud, other});
        const int64_t walked = updater.ObjectsLaidOut() - before;
        if (c.reach) {
            EXPECT_GT(walked, 0) << c.what;
            EXPECT_LE(walked, 2 * SubtreeSize(c.reach)) << c.what;
        } else {
            EXPECT_EQ(walked, 0) << c.what;
        }
        CanvasUpdater::ForceUpdateCanvases();
        EXPECT_TRUE(Snapshot({hud, other}) == incremental) << c.what << " differs from a full layout";
        const int64_t settled = updater.ObjectsLaidOut();
        Step(2);
        EXPECT_EQ(updater.ObjectsLaidOut(), settled) << "settled after " << c.what;
    }
    // The changes above were seen: the column grew with its text and the corner followed the panel.
    EXPECT_GT(RectTransform::Of(column)->Size().y, 30 + 4 + 40);
    EXPECT_FLOAT_EQ(RectTransform::Of(GameObject::Find("Hud/Panel/Corner"))->AnchoredPosition().x, 0.f);
    EXPECT_FLOAT_EQ(GameObject::Find("Hud/Panel/Corner")->GetTransform()->LocalPosition().x, 130.f);
}

// A move outside every canvas (a zombie, the hero) lays out nothing.
TEST_F(CanvasUpdaterTest, MovesOutsideTheCanvasesLayOutNothing) {
    auto& updater = World::Get().GetService<CanvasUpdater>();
    GameObject* walker = GameObject::Create("Walker");
    GameObject::Create("Arm", walker);
    const int64_t before = updater.ObjectsLaidOut();
    for (int i = 0; i < 5; ++i) {
        walker->GetTransform()->SetLocalPosition({float(i), 0, 0});
        Step();
    }
    EXPECT_EQ(updater.ObjectsLaidOut(), before);
}

// Quiet frames lay out nothing; a change after them, to a canvas's settings or to what its layout
// read, is laid out again and matches a full layout.
TEST_F(CanvasUpdaterTest, AChangeAfterQuietFramesIsLaidOutAgain) {
    auto& updater = World::Get().GetService<CanvasUpdater>();
    auto* scaler = hud->GetComponent<CanvasScaler>();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a text", [&] { label->SetText("Score\nBest\nTotal"); }},
        {"the scaler's reference",
         [&] {
             scaler->referenceResolution = {640, 360};
         }},
        {"the scaler's match", [&] { scaler->matchWidthOrHeight = 1.f; }},
        {"the screen", [&] { Screen::SetSize(1024, 768); }},
        {"the sorting order", [&] { hud->GetComponent<Canvas>()->sortingOrder = 3; }},
        {"a canvas enabled again",
         [&] {
             other->GetComponent<Canvas>()->SetEnabled(false);
             Step();
             RectTransform::Of(GameObject::Find("Other/Other0"))->SetSizeDelta({9, 9});
             other->GetComponent<Canvas>()->SetEnabled(true);
         }},
        {"a move under a group added to a canvas that had none",
         [&] {
             other->AddComponent<HorizontalLayoutGroup>();
             Step();
             GameObject::Find("Other/Other1")->GetTransform()->SetLocalPosition({70, 5, 0});
         }},
        {"the scaler destroyed", [&] { Destroy(scaler); }},
        {"a scaler added again", [&] { hud->AddComponent<CanvasScaler>()->scaleFactor = 2.f; }},
    };
    for (const auto& c : cases) {
        Step(3);
        const int64_t quiet = updater.ObjectsLaidOut();
        Step(3);
        EXPECT_EQ(updater.ObjectsLaidOut(), quiet) << "before " << c.what;
        c.change();
        Step();
        EXPECT_GT(updater.ObjectsLaidOut(), quiet) << c.what;
        const auto incremental = Snapshot({hud, other});
        CanvasUpdater::ForceUpdateCanvases();
        EXPECT_TRUE(Snapshot({hud, other}) == incremental) << c.what << " differs from a full layout";
    }
    EXPECT_FLOAT_EQ(RectTransform::Of(hud)->Size().y, 384.f);  // a constant scale of 2
}

// A canvas without groups, like the damage numbers': pooled groups switched on and off, numbers
// moved by their transforms, a bar resized. Each pass (whole layouts reading what the last one
// walked, and passes that lay out only what was placed) must leave every rectangle and the draw
// order as a full layout does, bit for bit. The numbers
// and the fill sit at a corner of their parent, so a sync shows in the last bits of a moved one.
TEST_F(CanvasUpdaterTest, AWholeLayoutOfASwitchedPoolMatchesAWalk) {
    GameObject* numbers = UIFactory::CreateCanvas("Numbers")->GetGameObject();
    GameObject* bar = UIFactory::CreateRect("Bar", numbers, {170.6f, 40.3f});
    GameObject* fill = UIFactory::CreateImage("Fill", bar, {20.f, 10.f})->GetGameObject();
    RectTransform::Of(fill)->SetAnchors({1, 1}, {1, 1});
    std::vector<GameObject*> groups;
    for (int i = 0; i < 4; ++i) {
        GameObject* g = UIFactory::CreateRect("Group" + std::to_string(i), numbers, {10.6f, 10.6f});
        for (int k = 0; k < 2; ++k) {
            GameObject* t =
                UIFactory::CreateText("Text" + std::to_string(k), g, "12", {40.f, 20.f})->GetGameObject();
            RectTransform::Of(t)->SetAnchors({1, 1}, {1, 1});
        }
        g->SetActive(i == 0);
        groups.push_back(g);
    }
    auto text = [&](int group, int k) { return groups[group]->GetTransform()->GetChild(k); };
    auto& updater = World::Get().GetService<CanvasUpdater>();
    // Local positions only: reading a size would sync the rectangle.
    auto placed = [&] {
        std::vector<glm::vec3> out;
        numbers->VisitSubtree(true, [&](const GameObject* g) {
            out.push_back(g->GetTransform()->LocalPosition());
            return true;
        });
        return out;
    };
    const auto canvas = numbers->GetComponent<Canvas>();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a group switched on after its numbers moved while off",
         [&] {
             text(1, 0)->SetLocalPosition({0.1f, 0.3f, 0});
             groups[1]->SetActive(true);
         }},
        {"a group switched off while its numbers move",
         [&] {
             text(0, 1)->SetLocalPosition({0.7f, -3.1f, 0});
             groups[0]->SetActive(false);
         }},
        {"a number moved as another group switches on",
         [&] {
             text(1, 1)->SetLocalPosition({-7.3f, 2.9f, 0});
             groups[2]->SetActive(true);
         }},
        {"the bar resized",
         [&] {
             RectTransform::Of(bar)->SetSizeDelta({168.3f, 41.9f});
         }},
        {"the fill switched off", [&] { fill->SetActive(false); }},
        {"the bar resized while its fill is off",
         [&] {
             RectTransform::Of(bar)->SetSizeDelta({150.2f, 30.7f});
         }},
        {"the fill switched on again", [&] { fill->SetActive(true); }},
        {"the bar resized as a group switches on",
         [&] {
             RectTransform::Of(bar)->SetSizeDelta({160.9f, 35.1f});
             groups[3]->SetActive(true);
         }},
        {"a group moved, switched off and on",
         [&] {
             groups[2]->GetTransform()->SetLocalPosition({33.3f, 44.4f, 0});
             text(2, 0)->SetLocalPosition({1.1f, 2.3f, 0});
             groups[2]->SetActive(false);
             groups[2]->SetActive(true);
         }},
        {"a number switched off",
         [&] { text(3, 1)->GetGameObject()->GetComponent<Text>()->SetEnabled(false); }},
        {"a group added",
         [&] {
             GameObject* g = UIFactory::CreateRect("Group4", numbers, {8.2f, 8.2f});
             UIFactory::CreateText("Text0", g, "7", {40.f, 20.f});
             groups.push_back(g);
         }},
        {"a group put first", [&] { groups[3]->GetTransform()->SetAsFirstSibling(); }},
        {"a picture added to a group",
         [&] {
             UIFactory::CreateImage("Icon", groups[1], {5.f, 5.f});
         }},
        {"a picture put on a group itself", [&] { groups[1]->AddComponent<Image>(); }},
        {"a number's text removed", [&] { Destroy(text(1, 0)->GetGameObject()->GetComponent<Text>()); }},
        {"a group destroyed while its neighbour moves",
         [&] {
             text(3, 0)->SetLocalPosition({4.4f, 5.5f, 0});
             Destroy(groups[2]);
         }},
    };
    Step(2);
    for (const auto& c : cases) {
        c.change();
        Step();
        const auto incremental = placed();
        const auto order = updater.CachedDrawOrder(canvas);
        EXPECT_EQ(order, CanvasUpdater::DrawOrder(canvas)) << c.what;
        CanvasUpdater::ForceUpdateCanvases();
        EXPECT_EQ(placed(), incremental) << c.what << " differs from a full layout";
        Step();
    }
}
