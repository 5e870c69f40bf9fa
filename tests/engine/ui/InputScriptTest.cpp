// Input scripts for headless runs: commands queue frame by frame; clicks find their object when
// their frame starts; a bad line queues nothing and is named.
#include <gtest/gtest.h>

#include <fstream>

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
