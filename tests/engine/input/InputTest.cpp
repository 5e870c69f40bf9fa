// Input built from scripted events: touch phases frame by frame, mouse standing in for a finger,
// keys, and the named axes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

using InputTest = UiWorld;

TEST_F(InputTest, ScriptedTouchMovesAcrossTheScreenFrameByFrame) {
    // Finger 7 covers 300 pixels in 3 moves, so 100 a frame. With the frame it lands on and the
    // one it lifts on, that makes five frames; the last has no movement because the finger is
    // already at 400.
    In().Swipe({100, 200}, {400, 200}, 3, 7);
    struct Frame {
        TouchPhase phase;
        float x, dx;
    };
    const Frame frames[] = {{TouchPhase::Began, 100, 0},
                            {TouchPhase::Moved, 200, 100},
                            {TouchPhase::Moved, 300, 100},
                            {TouchPhase::Moved, 400, 100},
                            {TouchPhase::Ended, 400, 0}};
    for (const Frame& f : frames) {
        Step();
        ASSERT_EQ(Input::TouchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, f.phase);
        EXPECT_FLOAT_EQ(t.position.x, f.x);
        EXPECT_FLOAT_EQ(t.deltaPosition.x, f.dx);
        EXPECT_FLOAT_EQ(t.startPosition.x, 100);
    }
    // An ended touch is still listed on the frame it ends and is gone on the next.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A finger held still is stationary; one that goes down and up within a frame is seen as
    // beginning on that frame and ending on the next.
    In().BeginTouch(1, {50, 50});
    // NextFrame moves the script on, not the game: finger 1 lands in the first frame, the second
    // frame is empty, and finger 2 goes down and up in the third.
    In().NextFrame();
    In().NextFrame();
    In().BeginTouch(2, {60, 60});
    In().EndTouch(2, {60, 60});
    // Plays the first two scripted frames, so finger 2 has not landed yet.
    Step(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    ASSERT_EQ(Input::TouchCount(), 1);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The lift scripted in the previous frame is only reported now; had both been reported
    // together, the beginning could not have been seen.
    Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ATouchThatBeginsOnAButtonIsStillATouch) {
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    int clicks = 0;
    // The listener refers to a local counter, so it may only run while this test does.
    UIFactory::CreateButton("Fire", canvas, "", {200, 200})->onClick.AddListener([&] { ++clicks; });
    In().BeginTouch(0, CenterOf("Fire"));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The pointer is asked for by its finger id, the 0 given to BeginTouch.
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(0));
    EXPECT_TRUE(Input::PrimaryPointerDown());
    In().EndTouch(0, CenterOf("Fire"));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The click comes with the release, on the same button the touch began on, and is counted
    // once.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, MouseButtonStandsInForFingerZero) {
    // The script covers three frames, press, drag and release, and each Step below plays one of
    // them.
    In().PressMouse(0, {300, 300});
    In().NextFrame();
    In().MoveMouse({320, 310});
    In().NextFrame();
    In().ReleaseMouse(0, {320, 310});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The later moves are already scripted, yet the position is the one belonging to the frame
    // being played.
    EXPECT_EQ(Input::PrimaryPointerPosition(), glm::vec2(300, 300));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.f);  // 20 pixels at 0.1 per pixel
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release happens where the drag ended, so nothing moved. Even the smoothed read drops
    // from 2 to 0 at once, unlike the key axes, which glide back.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, KeysHeldDownAndUp) {
    // The key is down for two frames and its release falls on the third; the fourth shows that the
    // release, too, lasts a single frame.
    In().HoldKey(KeyCode::Space, 2);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Pressed and released within one frame: down on it, up on the next.
    In().PressKey(KeyCode::A);
    In().ReleaseKey(KeyCode::A);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputTest, KeyAxesSmoothTowardsThePressedEnd) {
    In().HoldKey(KeyCode::RightArrow, 12);  // 0.2 s at 60 frames per second
    Step(12);
    // The axis climbs at 3 per second, so 0.2 s gives 0.6, while the raw value is at its end at
    // once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    Step(6);  // released: back towards 0 at 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
    // Only 0.1 s is needed for the remaining 0.3; the other frames show that the value stops at 0
    // and does not swing past it.
    Step(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);

    // Holding both ends keeps the value; switching to the opposite key snaps through zero.
    In().PressKey(KeyCode::D);
    // Half a second at 3 per second would reach 1.5, so the value is held at its limit of 1.
    Step(30);
    In().PressKey(KeyCode::LeftArrow);
    Step(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    In().ReleaseKey(KeyCode::D);
    Step();
    // Only the left key remains. The value drops from 1 to 0 and moves one frame the other way, 3
    // / 60 = 0.05; without the snap it would still be near 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
}

TEST_F(InputTest, JoystickAndUndefinedAxes) {
    In().SetJoystickAxis(1, 3, -0.75f);
    In().SetJoystickAxis(0, 0, 0.1f);  // inside the dead zone of "Horizontal"
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("joy_1_axis_3"), -0.75f);
    // The smoothed read applies the dead zone and gives 0, while the raw read below passes the 0.1
    // through.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.1f);
    // An unknown axis reads as 0 and leaves an error naming it in the log.
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.f);
    EXPECT_TRUE(Log::Contains("NoSuchAxis", LogLevel::Error));
}

TEST(KeyCodeTest, NamesAndNumbering) {
    // Names are matched whatever their case, and further down a number in text form is accepted as
    // well.
    EXPECT_EQ(KeyCodeFromName("leftshift"), KeyCode::LeftShift);
    // Joystick codes start at 330 with twenty for each stick: 330 + 8 * 20 + 19 = 509, and stick
    // 1, button 3 below is 330 + 20 + 3 = 353.
    EXPECT_EQ(KeyCodeFromName("Joystick8Button19"), static_cast<KeyCode>(509));
    EXPECT_EQ(KeyCodeFromName("330"), KeyCode::JoystickButton0);
    EXPECT_EQ(KeyCodeFromName("no such key"), KeyCode::None);
    EXPECT_EQ(KeyCodeName(KeyCode::Mouse0), "Mouse0");
    EXPECT_EQ(JoystickButtonCode(1, 3), static_cast<KeyCode>(353));
    for (KeyCode k : AllKeyCodes())
        if (KeyCodeName(k).starts_with("Joystick"))
            EXPECT_GE(static_cast<int>(k), 330);
        else
            EXPECT_LT(static_cast<int>(k), 330);
}

TEST_F(InputTest, MultiTouchOffReportsTheFirstFingerOnly) {
    Input::Settings().multiTouchEnabled = false;
    In().BeginTouch(4, {10, 10});
    In().BeginTouch(5, {20, 20});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    Input::Settings().multiTouchEnabled = true;
    // No frame is played in between, so the second finger was tracked all along and the setting
    // only filters what is read.
    EXPECT_EQ(Input::TouchCount(), 2);
    // No sensors here: at rest.
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0, -1, 0));
    EXPECT_FALSE(Input::Gyro().enabled);
}
