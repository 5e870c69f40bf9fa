// Sliders, toggles and scrollbars: clamped values, change events from the pointer, from code and
// from tweens, and their visuals following the value.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "support/UiWorld.h"

using namespace engine;

class SliderTest : public UiWorld {
protected:
    // The canvas is rebuilt for each test, after the base set-up has prepared the world it is
    // created in, so no widget or value carries over from one test to the next.
    void SetUp() override {
        UiWorld::SetUp();
        canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
    }
    GameObject* canvas = nullptr;
};

TEST_F(SliderTest, ValueIsClampedAndEveryChangeIsHeard) {
    Slider* s = UIFactory::CreateSlider("Hp", canvas, {400, 40});
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetValue(0.25f);
    s->SetValue(0.25f);  // no change, no event
    s->SetValue(7.f);
    s->SetValue(-1.f);
    s->SetValueWithoutNotify(0.5f);
    // Three events come from five calls: the repeated 0.25 is silent, 7 is clamped to 1, -1 is
    // clamped to 0, and the silent setter moves the value to 0.5 without adding an entry.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.f, 0.f}));
    EXPECT_FLOAT_EQ(s->Value(), 0.5f);
    // The fill covers the value's share of the track; the handle stands at its end.
    EXPECT_FLOAT_EQ(s->FillRect()->Rect().width, 200.f);
    EXPECT_FLOAT_EQ(s->HandleRect()->AnchorMin().x, 0.5f);

    s->SetMaxValue(0.4f);  // the range shrinks under the value
    EXPECT_FLOAT_EQ(s->Value(), 0.4f);
    s->SetMaxValue(10.f);
    // Rounding takes effect through the next SetValue: 3.6 becomes 4, which the range up to 10 now
    // allows.
    s->wholeNumbers = true;
    s->SetValue(3.6f);
    EXPECT_FLOAT_EQ(s->Value(), 4.f);

    // Earlier events are dropped so that the count below covers the tween alone. Going from 4 to
    // 10 in whole numbers leaves at most six new values, 5 to 10, and steps that round to the
    // current value add nothing.
    heard.clear();
    UITweens::SliderValue(s, 10.f, 0.5f);
    Step(40);
    EXPECT_FLOAT_EQ(s->Value(), 10.f);
    EXPECT_GE(heard.size(), 3u);  // each tween step that moved the whole number
    EXPECT_EQ(heard.back(), 10.f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    Slider* s = UIFactory::CreateSlider("Sensitivity", canvas, {400, 40});
    s->SetValue(0.5f);
    // -1 lies outside the slider's range, so a listener that was not called cannot pass for one
    // that was.
    float heard = -1;
    s->onValueChanged.AddListener([&](float v) { heard = v; });
    glm::vec2 c = CenterOf("Sensitivity");
    // The track is 400 wide and centred on c. The press lands 100 from its left end, 100 / 400 =
    // 0.25, and the release at 350 / 400 = 0.875. The first step shows the press value; the next
    // six finish the drag.
    In().Swipe(c - glm::vec2(100, 0), c + glm::vec2(150, 0), 5);
    Step();
    EXPECT_NEAR(s->Value(), 0.25f, 1e-4f);
    Step(6);
    EXPECT_NEAR(s->Value(), 0.875f, 1e-4f);
    EXPECT_NEAR(heard, 0.875f, 1e-4f);
    s->SetInteractable(false);
    // This tap is 10 units from the left end and would give 0.025 if the slider still took input.
    TapAt(c - glm::vec2(190, 0));
    EXPECT_NEAR(s->Value(), 0.875f, 1e-4f);
}

TEST_F(SliderTest, TogglesAndTheirGroup) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = UIFactory::CreateToggle("A", canvas, "a", {160, 40}, {0, 100});
    Toggle* b = UIFactory::CreateToggle("B", canvas, "b", {160, 40}, {0, -100});
    std::vector<std::string> heard;
    a->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "a on" : "a off"); });
    b->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "b on" : "b off"); });
    a->SetGroup(group);
    // Both toggles start on. Switching b off before it joins leaves the group with a as its one
    // lit member, and it puts "b off" first in the list of events.
    b->SetIsOn(false);
    b->SetGroup(group);
    Click("UICanvas/B/Background");
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(a->CheckGraphic()->Enabled());
    Click("UICanvas/B/Background");  // the group keeps one on
    EXPECT_TRUE(b->IsOn());
    // The member being replaced reports before the new one, hence "a off" ahead of "b on". The
    // refused second click adds no event.
    EXPECT_EQ(heard, (std::vector<std::string>{"b off", "a off", "b on"}));

    Toggle* c = UIFactory::CreateToggle("C", canvas, "c", {160, 40}, {300, 0});
    Click("UICanvas/C/Background");
    // Without a group a toggle may be switched off by a click, so c goes from its initial on to
    // off and back.
    EXPECT_FALSE(c->IsOn());
    Click("UICanvas/C/Background");
    EXPECT_TRUE(c->IsOn());
}

TEST_F(SliderTest, ScrollbarHandleFollowsValueAndDrag) {
    Scrollbar* bar = UIFactory::CreateScrollbar("Bar", canvas, true, {20, 400});
    bar->SetSize(0.25f);
    bar->SetValue(1.f);
    RectTransform* handle = bar->HandleRect();
    // The handle takes a quarter of the track and slides over the other three quarters, so at
    // value 1 it spans 0.75 to 1, which is 100 of the 400 units. The free track is therefore 300
    // units, and a drag of 150 is half of it.
    EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().y, 1.f);
    EXPECT_FLOAT_EQ(handle->Rect().height, 100.f);
    // Dragging the handle by half the free track moves the value by a half.
    glm::vec2 grab = RectTransformUtility::ScreenCenter(handle);
    In().Swipe(grab, grab - glm::vec2(0, 150), 3);
    Step(5);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    UITweens::ScrollbarValue(bar, 0.f, 0.2f);
    Step(20);
    EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.f);
}
