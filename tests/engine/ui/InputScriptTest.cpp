// Input scripts for headless runs: commands queue frame by frame; clicks find their object when
// their frame starts; a bad line queues nothing and is named.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/platform/RunOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

using InputScriptTest = UiWorld;

TEST_F(InputScriptTest, ClicksByNameTouchesAndKeys) {
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("wait 2\n"
                           "click Start Game   # found once the frame starts\n"
                           "swipe 100 100 400 100 3 1\n"
                           "key hold Space 2\n",
                           In(), error))
        << error;
    Step(2);
    // The button appears only now, after the script was read.
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    int clicks = 0;
    UIFactory::CreateButton("Start Game", canvas)->onClick.AddListener([&] { ++clicks; });
    Step(2);
    EXPECT_EQ(clicks, 1);
    Step(2);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 100));
    Step(4);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputScriptTest, ABadLineIsNamedAndQueuesNothing) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse("tap 10 10\nkey down NoSuchKey\n", In(), error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    Step(3);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(In().Idle());

    // The run options refuse a script that cannot be read.
    std::string path = DataDir() + "/bad.txt";
    std::ofstream(path) << "jump 3\n";
    const char* argv[] = {"barricade", "--headless", "--input-script", path.c_str()};
    RunOptions options;
    EXPECT_FALSE(ParseRunOptions(4, const_cast<char**>(argv), options, error));
    EXPECT_NE(error.find("jump 3"), std::string::npos);
}

TEST_F(InputScriptTest, MouseWheelAndJoystickCommands) {
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("mouse move 10 -5\n"
                           "mouse down 1\n"
                           "wait 1\n"
                           "mouse up 1\n"
                           "wheel 2\n"
                           "joy 2 3 -0.5\n",
                           In(), error))
        << error;
    Step();
    // Relative motion moves the axes, not the pointer.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_0"), 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_1"), -0.5f);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(0.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_0"), 0.f);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 2.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("joy_2_axis_3"), -0.5f);

    for (const char* line : {"mouse move 1\n", "mouse down 9\n", "mouse left 0\n", "wheel\n", "joy 0 1\n"})
        EXPECT_FALSE(InputScript::Parse(line, In(), error)) << line;
}

TEST_F(InputScriptTest, CursorLockIsKeptWithoutAWindow) {
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_TRUE(Input::CursorVisible());
    Input::SetCursorLock(true);
    Input::SetCursorVisible(false);
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_FALSE(Input::CursorVisible());
}
