// The input manager: player defaults, duplicate names, configuration conflicts, creators' range
// errors, missing-axis errors and device scans.
#include <gtest/gtest.h>

#include "fpframework/input/InputManager.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::KeyCode;
using engine::LogLevel;

using InputManagerTest = FPWorld;

// When names clash, the first entry wins, both for configurations in the list and for axes inside
// one; the later one gets a warning and cannot be reached by name. Comparing pointers rather than
// names is what tells first from twin here.
TEST_F(InputManagerTest, PlayerDefaultsAndDuplicateNames) {
    auto first = Config("First", {Axis("Jump", InputType::Button), Axis("Jump", InputType::DigitalAxis)});
    auto second = Config("Second");
    auto twin = Config("First");
    MakeManager({first, second, twin}, "", "Second");
    EXPECT_EQ(InputManager::PlayerOneConfiguration(), first);  // empty default: the first of the list
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), second);
    EXPECT_EQ(InputManager::PlayerThreeConfiguration(), nullptr);
    EXPECT_EQ(InputManager::GetInputConfiguration("First"), first);
    EXPECT_EQ(InputManager::GetAxisConfiguration("First", "Jump"), first->axes[0].get());
    EXPECT_TRUE(
        Logged("An input configuration named 'First' already exists in the lookup table", LogLevel::Warning));
    EXPECT_TRUE(
        Logged("Input configuration 'First' already contains an axis named 'Jump'", LogLevel::Warning));

    // A default naming nothing falls back to the first configuration for player one only.
    engine::Log::ClearCaptured();
    auto* m = InputManager::Instance();
    m->playerOneDefault = "Missing";
    m->playerTwoDefault = "Missing";
    // Changed defaults are applied by Reinitialize, which assigns the players' configurations
    // again.
    InputManager::Reinitialize();
    EXPECT_EQ(InputManager::PlayerOneConfiguration(), first);
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), nullptr);
}

TEST_F(InputManagerTest, AnEmptyListAnswersNothingAndStopsAScan) {
    MakeManager({});
    // A missing axis reads as 0 and a missing button as false, each with an error that names the
    // player asked for. Without a player argument that is player One.
    EXPECT_EQ(InputManager::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(
        Logged("An axis named 'Horizontal' does not exist in the active input configuration for player One",
               LogLevel::Error));
    EXPECT_FALSE(InputManager::GetButtonDown("Fire", PlayerID::Two));
    EXPECT_TRUE(
        Logged("An button named 'Fire' does not exist in the active input configuration for player Two",
               LogLevel::Error));
    int calls = 0;
    // The callback counts its calls and accepts None. The timeout is 10 s, so a scan that ends
    // after one frame was stopped by the lack of configurations and not by time.
    InputManager::StartKeyScan([&](KeyCode k, const ScanUserData&) { return ++calls, k == KeyCode::None; },
                               10, "");
    EXPECT_TRUE(InputManager::IsScanning());
    Step();
    EXPECT_FALSE(InputManager::IsScanning());
    EXPECT_EQ(calls, 1);
}

TEST_F(InputManagerTest, SwitchingAndDeletingConfigurations) {
    auto a = Config("A"), b = Config("B");
    MakeManager({a, b}, "A");
    std::vector<PlayerID> changed;
    InputManager::Instance()->ConfigurationChanged.Add([&](PlayerID p) { changed.push_back(p); });
    // Player one already uses A, so setting it again is no change and raises no event.
    InputManager::SetInputConfiguration("A", PlayerID::One);
    EXPECT_TRUE(changed.empty());
    // A configuration serves one player at a time, so this is refused and player two keeps what it
    // had.
    InputManager::SetInputConfiguration("A", PlayerID::Two);
    EXPECT_TRUE(
        Logged("The input configuration named 'A' is already being used by player One", LogLevel::Error));
    InputManager::SetInputConfiguration("Nope", PlayerID::Two);
    EXPECT_TRUE(Logged("An input configuration named 'Nope' does not exist", LogLevel::Error));
    InputManager::SetInputConfiguration("B", PlayerID::Two);
    // One entry in total: neither the repeat nor the two refused calls raised the event.
    EXPECT_EQ(changed, std::vector<PlayerID>{PlayerID::Two});
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), b);

    EXPECT_TRUE(InputManager::DeleteInputConfiguration("A"));
    // Deleting the active configuration leaves player one with none. There is no fallback to the
    // first of the list, unlike at initialization, and player two is not disturbed.
    EXPECT_EQ(InputManager::PlayerOneConfiguration(), nullptr);
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), b);
    EXPECT_FALSE(InputManager::DeleteInputConfiguration("A"));
    EXPECT_EQ(InputManager::Instance()->inputConfigurations().size(), 1u);
}

TEST_F(InputManagerTest, CreatorsRefuseDuplicatesAndOutOfRangeBindings) {
    MakeManager({Config("Pad")});
    EXPECT_EQ(InputManager::CreateButton("None", "Fire", KeyCode::Space), nullptr);
    EXPECT_TRUE(Logged("An input configuration named 'None' does not exist", LogLevel::Error));
    // This button stays in the configuration to the end and is the single axis counted in the last
    // check.
    ASSERT_NE(InputManager::CreateButton("Pad", "Fire", KeyCode::Space, KeyCode::Mouse0), nullptr);
    EXPECT_EQ(InputManager::CreateButton("Pad", "Fire", KeyCode::Space), nullptr);
    EXPECT_TRUE(Logged("The input configuration named Pad already contains an axis configuration named Fire",
                       LogLevel::Error));

    struct Case {
        // Held as a function so that each creator runs inside the loop, after the log is cleared.
        std::function<AxisConfiguration*()> create;
        const char* error;
        // An error that must not appear, or null when there is nothing to rule out.
        const char* notError;
    };
    // Creators refuse what Initialize would clamp: mouse axes outside 0 to 2, joystick axes
    // outside 0 to 27, joysticks above 10. With joystick 20 and axis 28 both are wrong, but the
    // axis is checked first and is the one reported.
    const Case cases[] = {
        {[] { return InputManager::CreateMouseAxis("Pad", "M", 3, 1); },
         "Mouse axis is out of range. Cannot create new mouse axis.", nullptr},
        {[] { return InputManager::CreateMouseAxis("Pad", "M", -1, 1); },
         "Mouse axis is out of range. Cannot create new mouse axis.", nullptr},
        {[] { return InputManager::CreateAnalogAxis("Pad", "S", 20, 28, 1, 0); },
         "Joystick axis is out of range. Cannot create new analog axis.", "Joystick is out of range"},
        {[] { return InputManager::CreateAnalogAxis("Pad", "S", 11, 3, 1, 0); },
         "Joystick is out of range. Cannot create new analog axis.", nullptr},
        {[] { return InputManager::CreateAnalogButton("Pad", "T", 0, -1); },
         "Joystick axis is out of range. Cannot create new analog button.", nullptr},
    };
    for (const Case& c : cases) {
        engine::Log::ClearCaptured();
        EXPECT_EQ(c.create(), nullptr) << c.error;
        EXPECT_TRUE(Logged(c.error, LogLevel::Error)) << c.error;
        if (c.notError) {
            EXPECT_FALSE(Logged(c.notError, LogLevel::Error)) << c.notError;
        }
    }
    AxisConfiguration* stick = InputManager::CreateAnalogAxis("Pad", "Stick", 2, 5, 1.5f, 0.1f);
    ASSERT_NE(stick, nullptr);
    // The engine name is ready as soon as the creator returns, with no frame stepped.
    EXPECT_EQ(stick->RawAxisName(), "joy_2_axis_5");
    EXPECT_TRUE(InputManager::DeleteAxisConfiguration("Pad", "Stick"));
    EXPECT_EQ(InputManager::GetAxisConfiguration("Pad", "Stick"), nullptr);
    // Fire is all that is left: the refused creations added nothing and Stick was deleted.
    EXPECT_EQ(InputManager::GetInputConfiguration("Pad")->axes.size(), 1u);
}

TEST_F(InputManagerTest, KeyScans) {
    MakeManager({Config("Keys", {Axis("Cancel", InputType::Button)})});
    InputManager::GetAxisConfiguration("Keys", "Cancel")->positive = KeyCode::Escape;

    // Two keys in one frame, the first refused: the second is offered in the same frame.
    std::vector<KeyCode> offered;
    // The callback's return value steers the scan: false keeps it running, true ends it. User data
    // arrives as a list of std::any, and the cast must name the exact stored type, here int.
    InputManager::StartKeyboardButtonScan(
        [&](KeyCode k, const ScanUserData& data) {
            offered.push_back(k);
            EXPECT_EQ(std::any_cast<int>(data.at(0)), 7);
            return k == KeyCode::B;
        },
        5, "Cancel", {7});
    In().PressKey(KeyCode::A);
    In().PressKey(KeyCode::B);
    Step();
    EXPECT_EQ(offered, (std::vector<KeyCode>{KeyCode::A, KeyCode::B}));
    EXPECT_FALSE(InputManager::IsScanning());

    // A timeout gives one empty result.
    offered.clear();
    // A and B are still down from the part above, yet neither is offered, so a scan reacts to new
    // presses and not to held keys.
    InputManager::StartKeyScan([&](KeyCode k, const ScanUserData&) { return offered.push_back(k), true; },
                               0.5f, "");
    // Half a second is 30 frames, so 40 go well past the timeout. The single None also shows that
    // the callback is not called again after the end.
    Step(40);
    EXPECT_EQ(offered, std::vector<KeyCode>{KeyCode::None});
    EXPECT_FALSE(InputManager::IsScanning());

    // The cancel button ends it too.
    offered.clear();
    InputManager::StartKeyScan([&](KeyCode k, const ScanUserData&) { return offered.push_back(k), true; }, 5,
                               "Cancel");
    // Escape is bound to Cancel, so it comes through as None and not as a key the player chose.
    In().PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(offered, std::vector<KeyCode>{KeyCode::None});
}

TEST_F(InputManagerTest, JoystickScans) {
    MakeManager({Config("Pad")});
    struct Case {
        // Left empty, the scan listens to whichever joystick is pressed.
        std::optional<int> joystick;
        KeyCode pressed;
        KeyCode key;
        int joystickNumber;
    };
    // Without a joystick the result is the general key, and the number 8 tells which device it
    // was. With joystick 0 the key is that device's own, Joystick1Button3, and the number repeats
    // the requested 0: indices start at 0 here, key names at 1.
    const Case cases[] = {
        {std::nullopt, KeyCode::Joystick8Button19, KeyCode::JoystickButton19, 8},
        {0, KeyCode::Joystick1Button3, KeyCode::Joystick1Button3, 0},
    };
    for (const Case& c : cases) {
        ScanResult got;
        ScanSettings s;
        s.scanFlags = ScanFlags::JoystickButton;
        s.joystick = c.joystick;
        s.timeout = 5;
        InputManager::StartScan(s, [&](const ScanResult& r) { return got = r, true; });
        In().PressKey(c.pressed);
        Step();
        // Releasing and stepping once more leaves the button up before the next case starts its
        // scan.
        In().ReleaseKey(c.pressed);
        Step();
        EXPECT_EQ(got.scanFlags, ScanFlags::JoystickButton);
        EXPECT_EQ(got.key, c.key);
        EXPECT_EQ(got.joystick, c.joystickNumber);
    }

    // An axis scan on joystick 11 is refused; the running scan goes on.
    int axis = -2;
    InputManager::StartJoystickAxisScan([&](int a, const ScanUserData&) { return axis = a, true; }, 1, 5, "");
    InputManager::StartJoystickAxisScan([&](int, const ScanUserData&) { return true; }, 11, 5, "");
    EXPECT_TRUE(Logged("Joystick is out of range. Cannot start joystick axis scan.", LogLevel::Error));
    // Full deflection to the negative side counts as well, and the callback gets the axis index
    // without its sign.
    In().SetJoystickAxis(1, 4, -1.f);
    Step();
    EXPECT_EQ(axis, 4);
}
