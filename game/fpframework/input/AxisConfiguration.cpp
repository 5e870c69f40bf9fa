/*
 * Turns keys, engine mouse and joystick axes and remotely supplied values into the answer for one
 * virtual axis or button. Update must come first in a frame: it measures the elapsed time,
 * rebuilds the engine axis name when the binding has changed, and advances the smoothed digital
 * value or the analog button state. The query methods then combine that state with direct engine
 * reads. Remote values enter through their setters instead.
 */
#include "fpframework/input/AxisConfiguration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "fpframework/input/InputManager.h"

namespace Korvane {
namespace {
using engine::Input;

// Indexed by the numeric value of InputType, so the order must match the enum. Name lookup and
// parsing both rely on it: index 2 is DigitalAxis either way.
constexpr std::array<const char*, 7> kTypeNames = {"Button",     "MouseAxis",    "DigitalAxis", "AnalogAxis",
                                                   "RemoteAxis", "RemoteButton", "AnalogButton"};

// An unbound slot holds None and is filtered out before the engine is asked, so callers can test
// all key slots without checking them.
bool Held(KeyCode k) { return k != KeyCode::None && Input::GetKey(k); }
bool Down(KeyCode k) { return k != KeyCode::None && Input::GetKeyDown(k); }
bool Up(KeyCode k) { return k != KeyCode::None && Input::GetKeyUp(k); }
float RealTime() { return static_cast<float>(engine::Time::UnscaledTimeSinceStart()); }

// The casts matter because std::tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// A value outside the enum yields Button; a negative one becomes huge as size_t and fails the same
// test.
const char* InputTypeName(InputType type) {
    auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "Button";
}

// Axis types count as input at full deflection, so a stick at 0.7 reports nothing. Button types
// count while held, including the frame of the press.
bool AxisConfiguration::AnyInput() const {
    switch (type) {
        case InputType::Button:
            return Held(positive) || Held(altPositive);
        case InputType::DigitalAxis:
        case InputType::RemoteAxis:
            return std::fabs(_value) >= 1.0f;
        case InputType::RemoteButton:
            return _remoteButtonState == ButtonState::Pressed ||
                   _remoteButtonState == ButtonState::JustPressed;
        case InputType::AnalogButton:
            return _analogButtonState == ButtonState::Pressed ||
                   _analogButtonState == ButtonState::JustPressed;
        default:
            return std::fabs(EngineAxis(true)) >= 1.0f;
    }
}

bool AxisConfiguration::AnyKey() const {
    return Held(positive) || Held(altPositive) || Held(negative) || Held(altNegative);
}
bool AxisConfiguration::AnyKeyDown() const {
    return Down(positive) || Down(altPositive) || Down(negative) || Down(altNegative);
}
bool AxisConfiguration::AnyKeyUp() const {
    return Up(positive) || Up(altPositive) || Up(negative) || Up(altNegative);
}

// Call this after type, axis and joystick are set, since the name is built from them. Taking the
// clock here gives the first unscaled delta a proper starting point.
void AxisConfiguration::Initialize() {
    UpdateRawAxisName();
    _value = Neutral;
    _lastUpdateTime = RealTime();
    _remoteButtonState = ButtonState::Released;
    _analogButtonState = ButtonState::Released;
}

void AxisConfiguration::Reset() {
    _value = Neutral;
    _remoteButtonState = ButtonState::Released;
    _analogButtonState = ButtonState::Released;
}

void AxisConfiguration::Update() {
    float now = RealTime();
    _deltaTime = InputManager::IgnoreTimescale() ? now - _lastUpdateTime : engine::Time::DeltaTime();
    // Refreshed in both modes, so turning on IgnoreTimescale later measures from the last Update
    // and not from an old moment.
    _lastUpdateTime = now;

    // The fields are public and may be edited directly, so a change is found by comparison.
    // Without it the engine would be asked for the old axis.
    if (type != _lastType || axis != _lastAxis || joystick != _lastJoystick) {
        // A value left by another type must not carry over; a change of axis or joystick alone
        // keeps it.
        if (type != _lastType && (type == InputType::DigitalAxis || type == InputType::RemoteAxis))
            _value = Neutral;
        UpdateRawAxisName();
        _lastType = type;
        _lastAxis = axis;
        _lastJoystick = joystick;
    }

    bool positiveHeld = Held(positive) || Held(altPositive);
    // With opposite keys held together the value freezes: 0.6 stays 0.6 until one side is
    // released.
    bool bothHeld = positiveHeld && (Held(negative) || Held(altNegative));
    if (type == InputType::DigitalAxis && !bothHeld) UpdateDigitalAxisValue(_deltaTime);
    if (type == InputType::AnalogButton) UpdateAnalogButtonValue();
}

// Moves the value by rate times time, stopping at the limit. With sensitivity 3 and dt 0.1, a
// positive key gives 0.3, 0.6, 0.9 and then 1, not 1.2.
void AxisConfiguration::UpdateDigitalAxisValue(float dt) {
    if (Held(positive) || Held(altPositive)) {
        // Snap drops the opposite value first: from -0.4 with a step of 0.3 the result is 0.3 with
        // snap and -0.1 without.
        if (_value < Neutral && snap) _value = Neutral;
        _value = std::min(_value + sensitivity * dt, Positive);
    } else if (Held(negative) || Held(altNegative)) {
        if (_value > Neutral && snap) _value = Neutral;
        _value = std::max(_value - sensitivity * dt, Negative);
    } else {
        // Gravity stops at zero without overshooting: 0.2 with a step of 0.3 gives 0, not -0.1.
        if (_value < Neutral) _value = std::min(_value + gravity * dt, Neutral);
        if (_value > Neutral) _value = std::max(_value - gravity * dt, Neutral);
    }
}

// Takes one step per Update, so the two Just states last a single Update. Readings of 0, 1, 1, 0,
// 0 give Released, JustPressed, Pressed, JustReleased, Released.
void AxisConfiguration::UpdateAnalogButtonValue() {
    float r = EngineAxis(true);
    // Inversion comes before the threshold, so an inverted button fires at -1, the other end of
    // the axis.
    if (invert) r = -r;
    ButtonState& s = _analogButtonState;
    if (r >= 1.0f) {
        if (s == ButtonState::Released || s == ButtonState::JustReleased)
            s = ButtonState::JustPressed;
        else if (s == ButtonState::JustPressed)
            s = ButtonState::Pressed;
    } else {
        if (s == ButtonState::Pressed || s == ButtonState::JustPressed)
            s = ButtonState::JustReleased;
        else if (s == ButtonState::JustReleased)
            s = ButtonState::Released;
    }
}

// Key and remote types have an empty name and read as 0, as does an axis whose name is not built
// yet.
float AxisConfiguration::EngineAxis(bool raw) const {
    if (!_hasRawAxisName || _rawAxisName.empty()) return 0;
    return raw ? Input::GetAxisRaw(_rawAxisName) : Input::GetAxis(_rawAxisName);
}

float AxisConfiguration::GetAxis() const {
    float v = 0;
    switch (type) {
        case InputType::MouseAxis:
            v = EngineAxis(false) * sensitivity;
            break;
        case InputType::DigitalAxis:
        case InputType::RemoteAxis:
            v = _value;
            break;
        case InputType::AnalogAxis:
            v = EngineAxis(false);
            // The dead zone is tested before sensitivity is applied. With dead zone 0.2 and
            // sensitivity 2, a reading of 0.15 gives 0, while 0.6 becomes 1.2 and is clamped to 1.
            if (std::fabs(v) < deadZone) v = 0;
            v = std::clamp(v * sensitivity, -1.f, 1.f);
            break;
        default:
            break;
    }
    return invert ? -v : v;
}

float AxisConfiguration::GetAxisRaw() const {
    float v = 0;
    switch (type) {
        case InputType::MouseAxis:
        case InputType::AnalogAxis:
            v = EngineAxis(true);
            break;
        case InputType::DigitalAxis:
            // Positive is tested first, so it wins when both sides are held, whereas the smoothed
            // value of GetAxis stays frozen.
            v = (Held(positive) || Held(altPositive))   ? Positive
                : (Held(negative) || Held(altNegative)) ? Negative
                                                        : Neutral;
            break;
        default:
            break;
    }
    return invert ? -v : v;
}

bool AxisConfiguration::GetButton() const {
    switch (type) {
        case InputType::Button:
            return Held(positive) || Held(altPositive);
        case InputType::RemoteButton:
            return _remoteButtonState == ButtonState::Pressed ||
                   _remoteButtonState == ButtonState::JustPressed;
        case InputType::AnalogButton:
            return _analogButtonState == ButtonState::Pressed ||
                   _analogButtonState == ButtonState::JustPressed;
        default:
            return false;
    }
}

bool AxisConfiguration::GetButtonDown() const {
    switch (type) {
        case InputType::Button:
            return Down(positive) || Down(altPositive);
        case InputType::RemoteButton:
            return _remoteButtonState == ButtonState::JustPressed;
        case InputType::AnalogButton:
            return _analogButtonState == ButtonState::JustPressed;
        default:
            return false;
    }
}

bool AxisConfiguration::GetButtonUp() const {
    switch (type) {
        case InputType::Button:
            return Up(positive) || Up(altPositive);
        case InputType::RemoteButton:
            return _remoteButtonState == ButtonState::JustReleased;
        case InputType::AnalogButton:
            return _analogButtonState == ButtonState::JustReleased;
        default:
            return false;
    }
}

// Setting _lastAxis too tells Update that the change is already handled, so the name is not built
// a second time.
void AxisConfiguration::SetMouseAxis(int32_t mouseAxis) {
    if (type != InputType::MouseAxis) return;
    axis = _lastAxis = mouseAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetAnalogAxis(int32_t joystickIndex, int32_t joystickAxis) {
    if (type != InputType::AnalogAxis) return;
    joystick = _lastJoystick = joystickIndex;
    axis = _lastAxis = joystickAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetAnalogButton(int32_t joystickIndex, int32_t joystickAxis) {
    if (type != InputType::AnalogButton) return;
    joystick = _lastJoystick = joystickIndex;
    axis = _lastAxis = joystickAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetRemoteAxisValue(float value) {
    if (type == InputType::RemoteAxis)
        _value = value;
    else
        engine::Log::Warning("You are trying to manually change the value of axis '" + name +
                             "' which is not of type 'RemoteAxis'");
}

void AxisConfiguration::SetRemoteButtonValue(bool down, bool justChanged) {
    if (type != InputType::RemoteButton) {
        engine::Log::Warning("You are trying to manually change the value of button '" + name +
                             "' which is not of type 'RemoteButton'");
        return;
    }
    // The sender drives the edges, as Update does not advance this state: down with justChanged
    // gives JustPressed, and a later call without it gives Pressed.
    _remoteButtonState = down ? (justChanged ? ButtonState::JustPressed : ButtonState::Pressed)
                              : (justChanged ? ButtonState::JustReleased : ButtonState::Released);
}

// Copies the definition but not the run-time state, so the target keeps its old engine axis name
// until Initialize runs or Update notices a changed binding.
void AxisConfiguration::Copy(const AxisConfiguration& source) {
    name = source.name;
    description = source.description;
    positive = source.positive;
    altPositive = source.altPositive;
    negative = source.negative;
    altNegative = source.altNegative;
    deadZone = source.deadZone;
    gravity = source.gravity;
    sensitivity = source.sensitivity;
    snap = source.snap;
    invert = source.invert;
    type = source.type;
    axis = source.axis;
    joystick = source.joystick;
}

std::shared_ptr<AxisConfiguration> AxisConfiguration::Duplicate(const AxisConfiguration& source) {
    auto copy = std::make_shared<AxisConfiguration>();
    copy->Copy(source);
    return copy;
}

KeyCode AxisConfiguration::StringToKey(std::string_view value) {
    if (value.empty()) return KeyCode::None;
    return engine::KeyCodeFromName(value);
}

// Accepts a name in any letter case or a number within the table: "digitalaxis" and "2" both give
// DigitalAxis. "2x" and "7" end as Button, since the number must use up the text and be in range.
InputType AxisConfiguration::StringToInputType(std::string_view value) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (EqualsIgnoreCase(value, kTypeNames[i])) return static_cast<InputType>(i);
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec == std::errc() && end == value.data() + value.size() && number >= 0 &&
        number < static_cast<int>(kTypeNames.size()))
        return static_cast<InputType>(number);
    return InputType::Button;
}

void AxisConfiguration::UpdateRawAxisName() {
    _hasRawAxisName = true;
    if (type == InputType::AnalogAxis || type == InputType::AnalogButton) {
        // The clamp affects the name and not the fields. Joystick 12 with axis 3 logs a warning
        // and gives joy_10_axis_3, while joystick stays 12.
        int j = std::clamp(joystick, 0, MaxJoysticks - 1);
        int a = std::clamp(axis, 0, MaxJoystickAxes - 1);
        if (j != joystick)
            engine::Log::Warning("Desired joystick is out of range. Joystick has been clamped to " +
                                 std::to_string(j) + ".");
        if (axis >= MaxJoystickAxes)
            engine::Log::Warning("Desired joystick axis is out of range. Joystick axis will be clamped to " +
                                 std::to_string(a) + ".");
        _rawAxisName = "joy_" + std::to_string(j) + "_axis_" + std::to_string(a);
    } else if (type == InputType::MouseAxis) {
        int a = std::clamp(axis, 0, MaxMouseAxes - 1);
        if (a != axis)
            engine::Log::Warning("Desired mouse axis is out of range. Mouse axis will be clamped to " +
                                 std::to_string(a) + ".");
        _rawAxisName = "mouse_axis_" + std::to_string(a);
    } else {
        _rawAxisName.clear();
    }
}

}  // namespace Korvane
