// Pointer adapter: one listener per object, handlers in order, rebinding the click.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIFactory.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "support/HeadlessWorld.h"
#include "support/UiWorld.h"

namespace {

// Supplies member functions as handlers. Each call adds the handler and the object's name to one
// list, so a single comparison checks order, count and argument.
struct Screen {
    std::vector<std::string> calls;
    void Buy(engine::GameObject* gb) { calls.push_back("buy:" + gb->Name()); }
    void Close(engine::GameObject* gb) { calls.push_back("close:" + gb->Name()); }
};

class UIEventListenerTest : public HeadlessWorld {
protected:
    engine::PointerEventData e;
};

TEST_F(UIEventListenerTest, GetAddsOneListenerOnly) {
    auto* button = engine::GameObject::Create("Button");
    UIEventListener* l = UIEventListener::GET(button);
    // A second GET must find the component added by the first; otherwise handlers would be spread
    // over two listeners.
    EXPECT_EQ(UIEventListener::GET(button), l);
    EXPECT_EQ(button->GetComponents<UIEventListener>().size(), 1u);
}

TEST_F(UIEventListenerTest, EventsPassTheListenersObject) {
    auto* button = engine::GameObject::Create("BuyButton");
    Screen s;
    UIEventListener* l = UIEventListener::GET(button);
    // The proxy keeps a pointer to the screen, so the screen must live as long as events can still
    // arrive.
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Buy);
    l->OnMouseUp += UIEventListener::UIEventProxy(&s, &Screen::Close);
    EXPECT_NO_THROW(l->OnPointerDown(e));  // no handler
    l->OnPointerClick(e);
    l->OnPointerUp(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"buy:BuyButton", "close:BuyButton"}));
}

TEST_F(UIEventListenerTest, DesOnClickEventEmptiesTheClickForAFreshBinding) {
    auto* button = engine::GameObject::Create("B");
    Screen s;
    UIEventListener* l = UIEventListener::GET(button);
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Buy);
    // The same handler twice and a lambda: emptying the event by taking out one equal handler, or
    // only handlers that can be compared, would leave something to call.
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Buy);
    int lambdaCalls = 0;
    l->OnClick += UIEventListener::UIEventProxy([&](engine::GameObject*) { ++lambdaCalls; });
    l->DesOnClickEvent();
    l->OnPointerClick(e);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(lambdaCalls, 0);
    // The emptied event must still accept handlers, and only the new one may run.
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Close);
    l->OnPointerClick(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"close:B"}));
}

TEST_F(UIEventListenerTest, RemoveTakesTheLastEqualHandler) {
    auto* button = engine::GameObject::Create("B");
    Screen s;
    UIEventListener* l = UIEventListener::GET(button);
    // Kept in variables because the removal below needs a handler equal to the one that was added.
    UIEventListener::UIEventProxy buy(&s, &Screen::Buy), close(&s, &Screen::Close);
    l->OnMouseEnter += buy;
    l->OnMouseEnter += close;
    l->OnMouseEnter += buy;
    // Of buy, close, buy the last buy goes and buy, close remain. Taking the first one would leave
    // close, buy, which the comparison would catch.
    l->OnMouseEnter -= buy;
    l->OnPointerEnter(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"buy:B", "close:B"}));
}

}  // namespace

namespace {

class UIEventListenerTapTest : public UiWorld {};

// Through the event system, as a finger on the screen would.
TEST_F(UIEventListenerTapTest, TapReachesTheHandlersInOrder) {
    auto* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
    auto* image = engine::UIFactory::CreateImage("Close", canvas, {200, 80});
    std::vector<std::string> seen;
    UIEventListener* l = UIEventListener::GET(image->GetGameObject());
    // Only this handler records the name, which shows that the object passed on is the image that
    // was tapped.
    UIEventListener::UIEventProxy down([&](engine::GameObject* g) { seen.push_back("down:" + g->Name()); });
    UIEventListener::UIEventProxy up([&](engine::GameObject*) { seen.push_back("up"); });
    UIEventListener::UIEventProxy click([&](engine::GameObject*) { seen.push_back("click"); });
    l->OnMouseDown += down;
    l->OnMouseUp += up;
    l->OnClick += click;
    // One tap raises all three events, and the release comes before the click, so a click handler
    // runs after the release handler has done its work.
    Click("Close");
    EXPECT_EQ(seen, (std::vector<std::string>{"down:Close", "up", "click"}));
}

TEST_F(UIEventListenerTapTest, PointerPositionInTheParentsRectangle) {
    auto* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
    // The area's centre lies 100 to the right of the canvas centre, at (740, 360).
    auto* area = engine::UIFactory::CreateRect("Area", canvas, {400, 400}, {100, 0});
    auto* knob = engine::UIFactory::CreateRect("Knob", area, {10, 10});
    Step();
    // The pointer goes to (790, 380). Measured from the area's centre at (740, 360) that is (50,
    // 20), the position expected below; measured from the canvas centre it would be (150, 20).
    In().MoveMouse({640 + 150, 360 + 20});
    Step();
    glm::vec2 p = UIManager::Instance()->CurrMousePosition(knob->GetTransform(), nullptr);
    EXPECT_NEAR(p.x, 50.f, 0.5f);
    EXPECT_NEAR(p.y, 20.f, 0.5f);
}

}  // namespace
