// The input facade and the controller cloner: queries reach player one's configuration through the
// scene's controller; "_P1" joystick bindings are copied to further joysticks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "fpframework/input/CloneControllerConfiguration.h"
#include "fpframework/input/UInput.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::KeyCode;
using engine::LogLevel;

using UInputTest = FPWorld;

// The facade takes no player argument: its queries go to whatever configuration player one has,
// here the first of the list since no default is named. Adding a controller to the scene is enough
// to connect it, and a missing axis gives the manager's usual error and 0.
TEST_F(UInputTest, FacadeAsksPlayerOneThroughTheController) {
    auto jump = Axis("Jump", InputType::Button);
    jump->positive = KeyCode::Space;
    MakeManager({Config("Keys", {jump})});
    // No controller yet: an error and a neutral answer, and it is looked for again.
    EXPECT_FALSE(UInput::GetButton("Jump"));
    EXPECT_TRUE(Logged("InputController is abstract", LogLevel::Error));
    engine::GameObject::Create("Controller")->AddComponent<StandaloneController>();
    In().PressKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(UInput::GetButtonDown("Jump"));
    EXPECT_TRUE(UInput::GetButton("Jump"));
    EXPECT_EQ(UInput::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(
        Logged("An axis named 'Horizontal' does not exist in the active input configuration for player One",
               LogLevel::Error));
}

// Clone n of a "_P1" axis gets the suffix _P(n+1), joystick index n and the matching key of
// joystick n+1. So the first clone of Fire_P1 is Fire_P2 on index 1 with Joystick2Button0.
TEST_F(UInputTest, ClonerCopiesJoystickBindingsToFurtherJoysticks) {
    auto fire = Axis("Fire_P1", InputType::Button);
    fire->positive = KeyCode::Joystick1Button0;
    auto jump = Axis("Jump", InputType::Button);
    jump->positive = KeyCode::Space;
    auto look = Axis("Look_P1", InputType::AnalogAxis);
    look->axis = 3;
    auto badKey = Axis("Use_P1", InputType::Button);
    // A source axis must use joystick 1 keys, and Space belongs to no joystick, so this axis is
    // refused.
    badKey->positive = KeyCode::Space;
    auto badStick = Axis("Aim_P1", InputType::AnalogAxis);
    // The source must sit on joystick index 0; this one breaks that rule.
    badStick->joystick = 1;
    auto config = Config("Pad", {fire, jump, look, badKey, badStick});
    MakeManager({config});
    auto* cloner = engine::GameObject::Create("Cloner")->AddComponent<CloneControllerConfiguration>();
    // Both fields have to be set before the first step, because that is when the cloner reads
    // them.
    cloner->_inputConfiguration = "Pad";
    cloner->_numberOfClones = 2;
    Step();  // it clones when it starts

    struct Row {
        const char* name;
        KeyCode key;
        int joystick;
        // The engine axis name, which stays empty for buttons. An analog clone must have its own
        // name, or it would go on reading the first joystick.
        const char* raw;
    };
    const Row rows[] = {{"Fire_P2", KeyCode::Joystick2Button0, 1, ""},
                        {"Fire_P3", KeyCode::Joystick3Button0, 2, ""},
                        {"Look_P2", KeyCode::None, 1, "joy_1_axis_3"},
                        {"Look_P3", KeyCode::None, 2, "joy_2_axis_3"}};
    for (const Row& r : rows) {
        AxisConfiguration* a = InputManager::GetAxisConfiguration("Pad", r.name);
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->positive, r.key) << r.name;
        EXPECT_EQ(a->joystick, r.joystick) << r.name;
        EXPECT_EQ(a->RawAxisName(), r.raw) << r.name;
    }
    // Five originals plus two clones each of Fire and Look make nine. Jump has no "_P1" and is
    // passed over without an error.
    EXPECT_EQ(config->axes.size(), 9u);
    EXPECT_EQ(InputManager::GetAxisConfiguration("Pad", "Jump_P2"), nullptr);
    EXPECT_TRUE(Logged("Cannot clone axis Use_P1 of configuration Pad because some key codes are invalid",
                       LogLevel::Error));
    EXPECT_TRUE(Logged("Cannot clone axis Aim_P1 of configuration Pad because joystick is 1 instead of 0",
                       LogLevel::Error));

    // Again: every clone exists, each refused by the manager, nothing changes.
    engine::Log::ClearCaptured();
    cloner->Clone();
    EXPECT_EQ(config->axes.size(), 9u);
    // Two axes times two clones give four refusals, and the count of nine holds.
    EXPECT_EQ(engine::Log::Count("already contains an axis configuration named"), 4u);

    cloner->_inputConfiguration = "Missing";
    // An unknown configuration is a warning here, where the manager's own calls log the same words
    // as an error.
    cloner->Clone();
    EXPECT_TRUE(Logged("An input configuration named 'Missing' does not exist", LogLevel::Warning));
}
