// Scroll views: normalised positions (0 at the bottom), dragging, springing back past the edges,
// clamping, the wheel and a bound scrollbar.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "support/UiWorld.h"

using namespace engine;

class ScrollRectTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
        scroll = UIFactory::CreateScrollView("Rank", canvas, true, {300, 200});
        scroll->Content()->SetSizeDelta({0, 1000});  // 800 units hidden
    }
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionCountsFromTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);  // content top at the view's top
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(ContentY(), 800.f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 600.f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);

    // A bound scrollbar follows the content, and moving it moves the content.
    Scrollbar* bar = UIFactory::CreateScrollbar("Bar", canvas, true, {20, 200}, {170, 0});
    scroll->SetVerticalScrollbar(bar);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
    std::vector<glm::vec2> heard;
    scroll->onValueChanged.AddListener([&](glm::vec2 p) { heard.push_back(p); });
    UITweens::ScrollbarValue(bar, 1.f, 0.5f);
    Step(40);
    EXPECT_FLOAT_EQ(ContentY(), 0.f);
    EXPECT_GT(heard.size(), 5u);
}

TEST_F(ScrollRectTest, DragsSpringBackOrClamp) {
    glm::vec2 c = CenterOf("Rank");
    // Dragging down at the top pulls the content past its edge, less than the finger moved.
    In().Swipe(c, c - glm::vec2(0, 100), 5);
    Step(6);
    EXPECT_LT(ContentY(), 0.f);
    EXPECT_GT(ContentY(), -100.f);
    Step(120);
    EXPECT_NEAR(ContentY(), 0.f, 0.01f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    In().Swipe(c, c - glm::vec2(0, 100), 5);
    Step(7);
    EXPECT_NEAR(ContentY(), 0.f, 1e-3f);

    // A drag up moves the content with the finger, and a fling keeps it going after release.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    In().Swipe(c, c + glm::vec2(0, 150), 3);
    Step(4);
    EXPECT_NEAR(ContentY(), 150.f, 1.f);
    Step();
    EXPECT_GT(ContentY(), 150.f);
    EXPECT_GT(scroll->Velocity().y, 0.f);
    ASSERT_TRUE(StepUntil([&] { return scroll->Velocity() == glm::vec2(0.f); }, 600));
    EXPECT_LE(ContentY(), 800.01f);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderTheMouse) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    In().MoveMouse(CenterOf("Rank"));
    In().Scroll({0, 1});  // towards the top
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 400.f - scroll->scrollSensitivity);
    In().MoveMouse({10, 10});
    In().Scroll({0, 1});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 400.f - scroll->scrollSensitivity);
}

TEST_F(ScrollRectTest, DraggingTheListOverAButtonDoesNotClickIt) {
    int clicks = 0;
    UIFactory::CreateButton("Claim", scroll->Content()->GetGameObject(), "", {200, 60},
                            {0, 400})  // 100 below the content top
        ->onClick.AddListener([&] { ++clicks; });
    glm::vec2 b = CenterOf("Claim");
    In().Swipe(b, b + glm::vec2(0, 60), 3);
    Step(5);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 30.f);
    scroll->StopMovement();
    TapAt(CenterOf("Claim"));
    EXPECT_EQ(clicks, 1);
}
