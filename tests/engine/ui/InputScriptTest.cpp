// Input scripts for headless runs: lines run one after another as frames start; clicks and
// awaits find their objects when their line runs; a bad line refuses the whole script, named;
// an await that runs out stops the run with exit code 3.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/platform/RunOptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

using InputScriptTest = UiWorld;

namespace {
// ASSERT_TRUE returns from this helper only, so after a failed parse the calling test still runs
// on; the message shows the parser's error.
void Start(const std::string& text, ScriptedInput& in) {
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, in, error)) << error;
}
}  // namespace

TEST_F(InputScriptTest, ClicksByNameTouchesAndKeys) {
    Start(
        "wait 2\n"
        "click Start Game   # found once the line runs\n"
        "swipe 100 100 400 100 3 1\n"
        "key hold Space 2\n",
        In());
    // Exactly the frames that the wait takes. One more and the click would run before its button
    // exists, logging an error instead of clicking.
    Step(2);
    // The button appears only now, after the script was read.
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    int clicks = 0;
    UIFactory::CreateButton("Start Game", canvas)->onClick.AddListener([&] { ++clicks; });
    Step(2);
    EXPECT_EQ(clicks, 1);
    // The swipe puts finger 1 down at x = 100 on its first frame, then moves (400 - 100) / 3 = 100
    // a frame, so two frames in it is at 200.
    Step(2);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 100));
    // Moves to 300 and 400 and a frame to lift the finger come first, so the key goes down on the
    // fourth frame. GetKeyDown is true just on that frame, which makes the count exact.
    Step(4);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step(3);
    EXPECT_TRUE(In().Idle());
}

TEST_F(InputScriptTest, AwaitsDragsAndTheClock) {
    SetClock("2024-05-01T08:00:00");
    // Registering only stores the builder. The buttons do not exist until LoadScene below, which
    // is what keeps both awaits waiting.
    SceneManager::Register("Lobby", [](Scene&) {
        GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
        UIFactory::CreateButton("Left", canvas)
            ->GetComponent<RectTransform>()
            ->SetAnchoredPosition({-300, 0});
        UIFactory::CreateButton("Right Side", canvas)
            ->GetComponent<RectTransform>()
            ->SetAnchoredPosition({300, 0});
    });
    // The rest of an await line is one name, so "Right Side" needs no quotes there; drag takes two
    // names and a count, so a name with a space must be quoted.
    Start(
        "await scene Lobby 100\n"
        "await object UICanvas/Right Side\n"
        "clock -90\n"
        "drag Left \"Right Side\" 4\n"
        "clock set 2030-01-02T03:04:05\n"
        "clock +1.5\n",
        In());
    // Well under the limit of 100 frames, so the first await is still holding and has not failed.
    Step(30);
    EXPECT_EQ(Input::TouchCount(), 0) << "held by the awaits";
    // 30 frames at 60 a second add 0.5 s; the -90 line has not run yet.
    EXPECT_EQ(DateTime::Now().ToIso(), "2024-05-01T08:00:00.5");
    DateTime before = DateTime::Now();
    SceneManager::LoadScene("Lobby");
    Step(2);  // the switch at the end of this frame, the awaits and the drag's down on the next
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, CenterOf("Left"));
    // Two frames of time less the 90 seconds: the clock line took no frame of its own and ran in
    // the same frame as the awaits and the finger going down. The tolerance leaves room for
    // rounding in the clock.
    EXPECT_NEAR(DateTime::Now().SecondsSince(before), 2 / 60.0 - 90, 0.002);
    // The drag's count is 4, so four moves after the touch began the finger is on the target's
    // centre.
    Step(4);
    EXPECT_EQ(Input::GetTouch(0).position, CenterOf("Right Side"));
    Step(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    // 05 + 1.5 = 06.5 exactly: both clock lines ran in the last frame, with no frame time added
    // after the set.
    EXPECT_EQ(DateTime::Now().ToIso(), "2030-01-02T03:04:06.5");
}

TEST_F(InputScriptTest, AnAwaitThatRunsOutStopsTheRunWithCodeThree) {
    Start("wait 1\nawait object Nowhere 10\ntap 5 5\n", In());
    // One frame for the wait and ten for the await, which still holds on its tenth; it gives up on
    // the twelfth frame, in the Step below.
    Step(11);
    EXPECT_FALSE(Application::QuitRequested());
    Step(1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    // The reason names the failed line, counted from 1.
    EXPECT_NE(Application::QuitReason().find("line 2"), std::string::npos) << Application::QuitReason();
    Step(3);
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing after the failed line runs";
}

TEST_F(InputScriptTest, QuitAndAMissingClickGoOn) {
    Start("click Nobody\nquit\n", In());
    // The missing click logs its error yet still takes two frames, as a found one does, so quit
    // runs on the third. The logged error does not change the exit code, which stays 0.
    Step(2);
    EXPECT_TRUE(Log::Contains("no object named Nobody", LogLevel::Error));
    EXPECT_FALSE(Application::QuitRequested());
    Step(1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(InputScriptTest, RegisteredCommandsRunInTurn) {
    // Shared: the registration outlives the test.
    auto seen = std::make_shared<std::vector<std::string>>();
    // The outer function runs while the script is parsed: it checks the words and returns nullptr
    // with an error to refuse the line. The function it returns runs later, once a frame, until it
    // stops answering Hold.
    InputScript::RegisterCommand(
        "aim", [seen](const InputScript::Line& line, std::string& error) -> InputScript::Step {
            float x = 0;
            // The words leave out the command's own name, so "aim 30" has exactly one.
            if (line.words.size() != 1 || !InputScript::ParseNumber(line.words[0], x)) {
                error = "aim needs an angle";
                return nullptr;
            }
            // Captured by value, because the step runs after the parsing call and its locals are
            // gone.
            return [seen, x](InputScript::StepContext& c) {
                seen->push_back(std::to_string(static_cast<int>(x)) + "@" + std::to_string(c.frame));
                // Frames are counted from 0 for each line, so a line holds on 0 and moves on at 1,
                // leaving two entries.
                return c.frame < 1 ? InputScript::Status::Hold : InputScript::Status::Next;
            };
        });
    std::string error;
    // Check reads the script without running it, so this adds nothing to the list compared below.
    EXPECT_FALSE(InputScript::Check("aim\n", error));
    EXPECT_NE(error.find("aim needs an angle"), std::string::npos);
    Start("aim 30\nwait 1\naim 45\n", In());
    Step(5);
    EXPECT_EQ(*seen, (std::vector<std::string>{"30@0", "30@1", "45@0", "45@1"}));
}

TEST_F(InputScriptTest, BadLinesAreRefusedWithTheirNumber) {
    // Each entry breaks one rule: an unknown word, too few or too many words, a value that is no
    // whole number where one is needed, a count that is zero, negative or too large, an unclosed
    // quote, or a clock shift without its sign.
    const char* bad[] = {
        "jump 3",
        "wait",
        "wait -1",
        "wait 2000000000",  // bounded: no run asks for that many frames
        "wait 5 6",
        "wait 1.5",
        "key hold Space 2000000000",
        "swipe 0 0 10 10 2000000000",
        "tap 10",
        "tap 10 x",
        "swipe 0 0 10 10 99999999999",
        "key down NoSuchKey",
        "key hold Space 0",
        "await scene",
        "await thing X",
        "click",
        "drag Left",
        "drag \"Left Right",
        "clock 5",
        "clock set tomorrow",
        "quit now",
    };
    for (const char* line : bad) {
        std::string error;
        // The good tap comes first so that a script queued in part would show up as a touch below.
        // The comment line counts too, which puts the bad line at 3.
        EXPECT_FALSE(InputScript::Parse(std::string("tap 1 1\n# fine\n") + line + "\n", In(), error)) << line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    }
    Step(3);
    EXPECT_EQ(Input::TouchCount(), 0) << "a refused script runs nothing";
    EXPECT_TRUE(In().Idle());

    // The largest count costs nothing until it runs.
    Start("wait 10000000\n", In());
    Step(3);
    EXPECT_FALSE(In().Idle());

    // The run refuses a script with a bad line before it starts.
    std::string path = DataDir() + "/bad.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // script is read.
    std::ofstream(path) << "wait 1\njump 3\n";
    const char* argv[] = {"barricade", "--headless", "--input-script", path.c_str()};
    RunOptions options;
    std::string error;
    // Parsing the options succeeds even though the script is bad; the refusal comes from
    // StartInputScript.
    ASSERT_TRUE(ParseRunOptions(4, const_cast<char**>(argv), options, error)) << error;
    EXPECT_FALSE(StartInputScript(options, error));
    EXPECT_NE(error.find("line 2: jump 3"), std::string::npos) << error;

    // A folder is not an empty script.
    const std::string dir = DataDir();
    const char* folder[] = {"barricade", "--headless", "--input-script", dir.c_str()};
    ASSERT_TRUE(ParseRunOptions(4, const_cast<char**>(folder), options, error)) << error;
    EXPECT_FALSE(StartInputScript(options, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

TEST_F(InputScriptTest, MouseWheelAndJoystickCommands) {
    Start(
        "mouse move 10 -5\n"
        "mouse down 1\n"
        "wait 1\n"
        "mouse up 1\n"
        "wheel 2\n"
        "joy 2 3 -0.5\n",
        In());
    Step();
    // Relative motion moves the axes, not the pointer.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_0"), 1.f);
    // Motion is scaled by 0.1: 10 reads as 1 and -5 as -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_1"), -0.5f);
    EXPECT_EQ(Input::MousePosition(), glm::vec3(0.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // After the wait, the button release, the wheel and the joystick line all run in this one
    // frame. Mouse motion lasts a single frame, so its axis is back to 0.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("mouse_axis_0"), 0.f);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 2.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("joy_2_axis_3"), -0.5f);

    std::string error;
    // In turn: no second distance, a button out of range, an unknown mouse action, no wheel
    // amount, no axis value.
    for (const char* line : {"mouse move 1\n", "mouse down 9\n", "mouse left 0\n", "wheel\n", "joy 0 1\n"})
        EXPECT_FALSE(InputScript::Parse(line, In(), error)) << line;
}

TEST_F(InputScriptTest, CursorLockIsKeptWithoutAWindow) {
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_TRUE(Input::CursorVisible());
    // Lock and visibility are set separately, and no Step follows, so both must read back at once.
    Input::SetCursorLock(true);
    Input::SetCursorVisible(false);
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_FALSE(Input::CursorVisible());
}
