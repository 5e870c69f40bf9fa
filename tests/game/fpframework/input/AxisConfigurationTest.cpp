// Virtual axes stepped by the input manager: digital smoothing and snap, analog dead zone and
// buttons, remote values, run-time type switches, out-of-range warnings and key names.
#include <gtest/gtest.h>

#include "fpframework/input/AxisConfiguration.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::KeyCode;

// The tests here step axes through the input manager and then compare what each axis reports with
// hand-worked values. Make puts one axis into a configuration called "Test" and hands back a raw
// pointer, while Digital builds the D/A axis that the smoothing tests share. Input is scripted
// ahead: presses and releases are queued with In(), NextFrame moves the script on, and Step then
// plays the frames. Steps default to a sixtieth of a second, so a rate of 3 per second moves an
// axis by 0.05 a frame.
class AxisConfigurationTest : public FPWorld {
protected:
    AxisConfiguration* Make(std::shared_ptr<AxisConfiguration> a, bool ignoreTimescale = false) {
        AxisConfiguration* raw = a.get();
        // The configuration keeps the shared pointer, so the raw pointer stays good for as long as
        // the manager holds that configuration.
        MakeManager({Config("Test", {a})}, "", "", ignoreTimescale);
        return raw;
    }
    std::shared_ptr<AxisConfiguration> Digital(float s, float g, bool snap = false) {
        auto a = Axis("Move", InputType::DigitalAxis);
        a->positive = KeyCode::D;
        a->negative = KeyCode::A;
        a->sensitivity = s;
        a->gravity = g;
        a->snap = snap;
        return a;
    }
};

TEST_F(AxisConfigurationTest, DigitalAxisRisesFallsAndHolds) {
    AxisConfiguration* a = Make(Digital(3, 3));
    In().HoldKey(KeyCode::D, 12);  // 0.2 s
    // Twelve frames are 0.2 s, and 0.2 * 3 gives 0.6. The raw value skips the smoothing and is
    // already 1.
    Step(12);
    EXPECT_NEAR(a->GetAxis(), 0.6f, 1e-4f);
    EXPECT_EQ(a->GetAxisRaw(), 1.f);
    // The key is up now, so gravity takes over: 0.6 - 0.2 * 3 is 0, give or take rounding.
    Step(12);
    EXPECT_NEAR(a->GetAxis(), 0.f, 1e-4f);
    Step(3);
    EXPECT_EQ(a->GetAxis(), 0.f);  // stops exactly at rest

    // Both directions held: the value stays where it is.
    In().PressKey(KeyCode::D);
    // A goes down six frames after D, so the value climbs to about 0.3 before the two keys meet.
    In().NextFrame(6);
    In().PressKey(KeyCode::A);
    Step(6);
    float held = a->GetAxis();
    Step(5);
    EXPECT_FLOAT_EQ(a->GetAxis(), held);
}

TEST_F(AxisConfigurationTest, SnapJumpsToRestThenMovesInTheSameStep) {
    AxisConfiguration* a = Make(Digital(3, 3, true));
    In().PressKey(KeyCode::A);
    In().NextFrame(10);
    In().ReleaseKey(KeyCode::A);
    In().PressKey(KeyCode::D);
    // Ten frames of A bring the axis to -10 * 0.05 = -0.5.
    Step(10);
    EXPECT_NEAR(a->GetAxis(), -0.5f, 1e-4f);
    // The reversal first drops -0.5 to 0, then adds one step of 0.05. Without snap the same frame
    // would end at -0.45.
    Step();
    EXPECT_NEAR(a->GetAxis(), 0.05f, 1e-4f);
}

TEST_F(AxisConfigurationTest, IgnoringTimescaleTakesTheRealStep) {
    AxisConfiguration* a = Make(Digital(0.5f, 3), true);
    engine::Time::SetTimeScale(0);
    In().PressKey(KeyCode::D);
    // The scaled step is zero here, so any movement has to come from real time: 2 s * 0.5 is
    // exactly 1.
    Step(1, 2.f);  // a two-second pause: real time moves, game time does not
    EXPECT_NEAR(a->DeltaTime(), 2.f, 1e-3f);
    EXPECT_EQ(a->GetAxis(), 1.f);
}

TEST_F(AxisConfigurationTest, AnalogAxesAndButtons) {
    auto stick = Axis("Stick", InputType::AnalogAxis);
    stick->joystick = 0;
    stick->axis = 3;
    stick->deadZone = 0.2f;
    stick->sensitivity = 2;
    auto trigger = Axis("Trigger", InputType::AnalogButton);
    trigger->joystick = 1;
    trigger->axis = 2;
    trigger->invert = true;
    AxisConfiguration* s = stick.get();
    AxisConfiguration* t = trigger.get();
    MakeManager({Config("Pad", {stick, trigger})});

    struct Row {
        float engineValue, axis;
    };
    // Below the dead zone of 0.2 the axis reads 0; beyond it the value is multiplied by 2 and
    // clamped, so 0.8 becomes 1.6 and then 1. The dead zone is not subtracted: -0.3 gives -0.6.
    // The raw value ignores dead zone and sensitivity alike.
    for (Row r : {Row{0.15f, 0.f}, Row{0.8f, 1.f}, Row{-0.3f, -0.6f}}) {
        In().SetJoystickAxis(0, 3, r.engineValue);
        Step();
        EXPECT_NEAR(s->GetAxis(), r.axis, 1e-5f) << r.engineValue;
        EXPECT_FLOAT_EQ(s->GetAxisRaw(), r.engineValue);
    }

    // Inverted: -1 from the engine is a press; held three frames, then let go.
    In().SetJoystickAxis(1, 2, -1.f);
    In().NextFrame(3);
    In().SetJoystickAxis(1, 2, 0.f);
    // One entry per frame: down is true on the first pressed frame, held on frames 0 to 2, and up
    // on frame 3, the first one after release.
    const bool down[] = {true, false, false, false, false}, held[] = {true, true, true, false, false},
               up[] = {false, false, false, true, false};
    for (int f = 0; f < 5; ++f) {
        Step();
        EXPECT_EQ(t->GetButtonDown(), down[f]) << f;
        EXPECT_EQ(t->GetButton(), held[f]) << f;
        EXPECT_EQ(t->GetButtonUp(), up[f]) << f;
    }
}

TEST_F(AxisConfigurationTest, RemoteValuesAndRuntimeTypeSwitch) {
    auto remote = Axis("Remote", InputType::RemoteAxis);
    auto button = Axis("Button", InputType::Button);
    button->positive = KeyCode::Space;
    AxisConfiguration* r = remote.get();
    AxisConfiguration* b = button.get();
    MakeManager({Config("Test", {remote, button})});
    InputManager::SetRemoteAxisValue("Remote", 0.7f);
    EXPECT_FLOAT_EQ(r->GetAxis(), 0.7f);
    // A remote value reaches GetAxis alone; the raw reading stays at 0.
    EXPECT_EQ(r->GetAxisRaw(), 0.f);
    b->SetRemoteAxisValue(1.f);
    EXPECT_TRUE(
        Logged("You are trying to manually change the value of axis 'Button' which is not of type "
               "'RemoteAxis'",
               engine::LogLevel::Warning));

    // Writing the field is enough to switch type, with no call to Initialize. With no key held,
    // the 1 that was refused above must not show up as the digital value.
    b->type = InputType::DigitalAxis;
    Step();
    EXPECT_EQ(b->GetAxis(), 0.f);
    EXPECT_EQ(b->RawAxisName(), "");
}

TEST_F(AxisConfigurationTest, OutOfRangeBindingsWarnAndClampTheirName) {
    auto a = Axis("Far", InputType::AnalogAxis);
    a->joystick = 12;
    a->axis = 30;
    // Joysticks run from 0 to 10 and their axes from 0 to 27. Clamping applies to the engine axis
    // name, while the fields keep 12 and 30, as checked below.
    a->Initialize();
    EXPECT_TRUE(Logged("Desired joystick is out of range. Joystick has been clamped to 10.",
                       engine::LogLevel::Warning));
    EXPECT_TRUE(Logged("Desired joystick axis is out of range. Joystick axis will be clamped to 27.",
                       engine::LogLevel::Warning));
    EXPECT_EQ(a->RawAxisName(), "joy_10_axis_27");
    EXPECT_EQ(a->joystick, 12);
    EXPECT_EQ(a->axis, 30);
    auto m = Axis("Mouse", InputType::MouseAxis);
    m->axis = 5;
    m->Initialize();
    EXPECT_EQ(m->RawAxisName(), "mouse_axis_2");
    EXPECT_TRUE(Logged("Mouse axis will be clamped to 2.", engine::LogLevel::Warning));
}

TEST_F(AxisConfigurationTest, KeyAndTypeNames) {
    EXPECT_EQ(AxisConfiguration::StringToKey("space"), KeyCode::Space);
    EXPECT_EQ(AxisConfiguration::StringToKey("JOYSTICK1BUTTON0"), KeyCode::Joystick1Button0);
    // Text made of digits is taken as the numeric key code, and 32 is Space. Names match whatever
    // their case, and unknown or empty text gives None.
    EXPECT_EQ(AxisConfiguration::StringToKey("32"), KeyCode::Space);
    EXPECT_EQ(AxisConfiguration::StringToKey("NoSuchKey"), KeyCode::None);
    EXPECT_EQ(AxisConfiguration::StringToKey(""), KeyCode::None);
    EXPECT_EQ(AxisConfiguration::StringToInputType("analogaxis"), InputType::AnalogAxis);
    // An unknown type name falls back to Button, not to an error.
    EXPECT_EQ(AxisConfiguration::StringToInputType("wobble"), InputType::Button);
}
