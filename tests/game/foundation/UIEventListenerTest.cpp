// Pointer adapter: one listener per object, handlers in order, rebinding the click.
#include "foundation/UIEventListener.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "support/HeadlessWorld.h"

namespace {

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
    EXPECT_EQ(UIEventListener::GET(button), l);
    EXPECT_EQ(button->GetComponents<UIEventListener>().size(), 1u);
}

TEST_F(UIEventListenerTest, EventsPassTheListenersObject) {
    auto* button = engine::GameObject::Create("BuyButton");
    Screen s;
    UIEventListener* l = UIEventListener::GET(button);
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
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Buy);
    int lambdaCalls = 0;
    l->OnClick += UIEventListener::UIEventProxy([&](engine::GameObject*) { ++lambdaCalls; });
    l->DesOnClickEvent();
    l->OnPointerClick(e);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(lambdaCalls, 0);
    l->OnClick += UIEventListener::UIEventProxy(&s, &Screen::Close);
    l->OnPointerClick(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"close:B"}));
}

TEST_F(UIEventListenerTest, RemoveTakesTheLastEqualHandler) {
    auto* button = engine::GameObject::Create("B");
    Screen s;
    UIEventListener* l = UIEventListener::GET(button);
    UIEventListener::UIEventProxy buy(&s, &Screen::Buy), close(&s, &Screen::Close);
    l->OnMouseEnter += buy;
    l->OnMouseEnter += close;
    l->OnMouseEnter += buy;
    l->OnMouseEnter -= buy;
    l->OnPointerEnter(e);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"buy:B", "close:B"}));
}

}  // namespace
