// The window's SDL events as input: y flipped to count from the bottom, fingers numbered from 0,
// touch-made mouse events ignored, key symbols mapped, repeats dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlInputFeed.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// SDL_Event is a union, and motion and button events keep x, y and which in different members, so
// the type decides which member is filled. y counts from the top of the window, as SDL reports it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode sym, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
}  // namespace

using SdlInputFeedTest = UiWorld;

TEST_F(SdlInputFeedTest, MouseFingersAndKeys) {
    SdlInputFeed::Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    SdlInputFeed::Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));  // made from a touch
    SdlInputFeed::Handle(Key(SDL_KEYDOWN, SDLK_a));
    SdlInputFeed::Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The window is 720 high, so y becomes 720 - 20 = 700. The count of 1 above shows that the
    // touch-made event at (5, 5) added nothing.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 700));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));

    SdlInputFeed::Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 20));
    // A is still held from the first frame, so the repeat must not report a second press, while
    // GetKey stays true.
    SdlInputFeed::Handle(Key(SDL_KEYDOWN, SDLK_a, 1));  // auto-repeat
    SdlInputFeed::Handle(Key(SDL_KEYUP, SDLK_LSHIFT));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    // One more frame lets the released mouse touch leave the list, so the count below covers
    // fingers alone.
    Step();

    // Two fingers get the numbers 0 and 1; a lifted number is given out again.
    SdlInputFeed::Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    SdlInputFeed::Handle(Finger(SDL_FINGERDOWN, 42, 0.f, 1.f));
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 1280 = 640 and (1 - 0.25) * 720 = 540. The second finger, at y = 1, lands on the
    // bottom row, 0.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(0, 0));
    // A lifted finger stays in the list for one frame with phase Ended, so the other finger is
    // still at index 1 here.
    SdlInputFeed::Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    SdlInputFeed::Handle(Finger(SDL_FINGERMOTION, 42, 0.1f, 1.f));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    SdlInputFeed::Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.5f));
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 42 keeps number 1 but has moved to index 0. The new finger comes after it in the list
    // and takes the freed number 0, so index and fingerId are not interchangeable.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}
