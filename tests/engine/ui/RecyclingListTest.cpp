// The recycling list: only rows in view exist, rows are reused while scrolling, jumps put a row
// at the start edge and snaps centre a row.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

class RecyclingListTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        Templates::Register("Tests/Row", [] {
            Image* row = UIFactory::CreateImage("Row", nullptr, {300, 50});
            UIFactory::CreateText("Label", row->GetGameObject(), "");
            return row->GetGameObject();
        });
        GameObject* canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
        scroll = UIFactory::CreateScrollView("List", canvas, true, {300, 200});
        list = scroll->GetGameObject()->AddComponent<RecyclingList>();
        list->AddRowTemplate("Item", "Tests/Row");
    }
    void Init(int count) {
        list->Init(count, [this](RecyclingList& l, int index) -> RecyclingListRow* {
            if (index < 0 || index >= 1000) return nullptr;
            ++provided;
            RecyclingListRow* row = l.NewRow("Item");
            if (!row->setUpDone) {
                ++setUps;
                row->setUpDone = true;
            }
            row->GetTransform()->Find("Label")->GetComponent<Text>()->SetText(std::to_string(index));
            return row;
        });
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int k = 0; k < list->ShownRowCount(); ++k) out.push_back(list->ShownRow(k)->ItemIndex());
        return out;
    }
    int RowObjects() const { return scroll->Content()->GetTransform()->ChildCount(); }
    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
    int provided = 0, setUps = 0;
};

TEST_F(RecyclingListTest, OnlyRowsInViewExistAndAreReused) {
    Init(100);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(RowObjects(), 4);
    EXPECT_FLOAT_EQ(scroll->Content()->Rect().height, 5000.f);
    EXPECT_EQ(list->ShownRowOf(4), nullptr);
    EXPECT_EQ(list->ShownRowOf(2)->GetTransform()->Find("Label")->GetComponent<Text>()->GetText(), "2");

    // Dragging up by 120 units moves rows 0 and 1 out and 4 and 5 in; objects are reused.
    glm::vec2 c = CenterOf("List");
    In().Swipe(c, c + glm::vec2(0, 120), 6);
    Step(8);
    scroll->StopMovement();
    Step();
    std::vector<int> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 2);
    EXPECT_LE(RowObjects(), 5);
    EXPECT_EQ(setUps, RowObjects());

    list->JumpTo(40);
    EXPECT_EQ(Shown(), (std::vector<int>{40, 41, 42, 43}));
    EXPECT_LE(RowObjects(), 5);
    EXPECT_EQ(setUps, RowObjects());
    // The row stands at the start edge: its top meets the viewport's top.
    EXPECT_NEAR(list->ShownRowOf(40)->GetComponent<RectTransform>()->WorldCorners()[1].y,
                scroll->Viewport()->WorldCorners()[1].y, 1e-3f);

    // A jump past the end stops where the last row meets the bottom edge.
    list->JumpTo(99);
    EXPECT_EQ(Shown(), (std::vector<int>{96, 97, 98, 99}));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(RecyclingListTest, SnapCentresARow) {
    Init(30);
    list->SnapTo(12);
    EXPECT_TRUE(list->Snapping());
    ASSERT_TRUE(StepUntil([&] { return !list->Snapping(); }, 120));
    RecyclingListRow* row = list->ShownRowOf(12);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(row->DistanceToCenter(), 0.f, 0.5f);
    EXPECT_EQ(list->NearestToCenter(), 12);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(row->GetComponent<RectTransform>()).y, CenterOf("List").y,
                0.5f);
    // Half-visible rows above and below the centred one are shown too.
    EXPECT_EQ(Shown(), (std::vector<int>{10, 11, 12, 13, 14}));

    // With snapping on, a released drag settles on the row nearest the centre.
    list->snapEnabled = true;
    glm::vec2 c = CenterOf("List");
    In().Swipe(c, c + glm::vec2(0, 80), 4);
    Step(6);
    ASSERT_TRUE(StepUntil([&] { return !list->Snapping() && scroll->Velocity() == glm::vec2(0.f); }, 600));
    Step();
    EXPECT_NEAR(list->ShownRowOf(list->NearestToCenter())->DistanceToCenter(), 0.f, 0.5f);
}

TEST_F(RecyclingListTest, CountChangesAndMissingTemplates) {
    Init(3);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    list->SetCount(1);
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    list->RefreshAllShownRows();
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    EXPECT_EQ(setUps, 3);  // refreshing reuses the pooled rows
    EXPECT_EQ(list->NewRow("NoSuchRow"), nullptr);
    EXPECT_TRUE(Log::Contains("NoSuchRow", LogLevel::Error));
}

TEST_F(RecyclingListTest, RowsOfTwoTemplatesStackWithoutGaps) {
    list->itemPadding = 4;
    list->AddRowTemplate("Big", [](Transform* parent) {
        return UIFactory::CreateImage("Big", parent->GetGameObject(), {300, 90})->GetGameObject();
    });
    list->Init(50, [](RecyclingList& l, int index) { return l.NewRow(index % 3 == 0 ? "Big" : "Item"); });
    auto check = [&] {
        ASSERT_GE(list->ShownRowCount(), 2);
        for (int k = 0; k + 1 < list->ShownRowCount(); ++k) {
            auto a = list->ShownRow(k)->GetComponent<RectTransform>()->WorldCorners();
            auto b = list->ShownRow(k + 1)->GetComponent<RectTransform>()->WorldCorners();
            EXPECT_EQ(list->ShownRow(k + 1)->ItemIndex(), list->ShownRow(k)->ItemIndex() + 1);
            EXPECT_NEAR(a[0].y - b[1].y, 4.f, 1e-3f);  // this row's bottom, the next one's top
        }
        // Every shown row has the height of its own template.
        for (int k = 0; k < list->ShownRowCount(); ++k) {
            RecyclingListRow* r = list->ShownRow(k);
            EXPECT_EQ(r->GetComponent<RectTransform>()->Rect().height, r->ItemIndex() % 3 == 0 ? 90.f : 50.f);
            EXPECT_EQ(r->TemplateName(), r->ItemIndex() % 3 == 0 ? "Big" : "Item");
        }
    };
    check();
    list->JumpTo(20);
    check();
    EXPECT_EQ(list->ShownRow(0)->ItemIndex(), 20);
}

// The weapon carousel runs left to right: a jump puts a row at the left edge, a snap centres it.
TEST_F(RecyclingListTest, LeftToRightCarousel) {
    GameObject* canvas = GameObject::Find("UICanvas");
    ScrollRect* carousel = UIFactory::CreateScrollView("Carousel", canvas, false, {500, 120}, {0, 250});
    auto* row = carousel->GetGameObject()->AddComponent<RecyclingList>();
    row->arrangement = RecyclingList::Arrangement::LeftToRight;
    row->AddRowTemplate("WeaponBg", [](Transform* parent) {
        return UIFactory::CreateImage("WeaponBg", parent->GetGameObject(), {100, 120})->GetGameObject();
    });
    row->Init(29, [](RecyclingList& l, int i) { return i < 0 || i > 28 ? nullptr : l.NewRow("WeaponBg"); });
    EXPECT_EQ(row->ShownRowCount(), 5);
    row->JumpTo(6);
    RecyclingListRow* six = row->ShownRowOf(6);
    ASSERT_NE(six, nullptr);
    EXPECT_NEAR(six->GetComponent<RectTransform>()->WorldCorners()[0].x,
                carousel->Viewport()->WorldCorners()[0].x, 1e-3f);
    row->SnapTo(20);
    ASSERT_TRUE(StepUntil([&] { return !row->Snapping(); }, 120));
    RecyclingListRow* twenty = row->ShownRowOf(20);
    ASSERT_NE(twenty, nullptr);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(twenty->GetComponent<RectTransform>()).x,
                CenterOf("Carousel").x, 0.5f);
    // The last row cannot come to the centre: the list stops at its end.
    row->SnapTo(28);
    ASSERT_TRUE(StepUntil([&] { return !row->Snapping(); }, 120));
    EXPECT_NEAR(carousel->HorizontalNormalizedPosition(), 1.f, 1e-4f);
    EXPECT_LE(carousel->Content()->GetTransform()->ChildCount(), 7);
}
