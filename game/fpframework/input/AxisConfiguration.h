// AxisConfiguration: one virtual axis or button of the input layer: its binding (keys, or one
// engine mouse or joystick axis), its tuning and the run-time state that answers queries.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fpframework/input/InputTypes.h"

namespace Korvane {

// The numbers index the name table and are also accepted as text by StringToInputType, so
// renumbering changes how stored types are read.
enum class InputType : int32_t {
    Button = 0,
    MouseAxis = 1,
    DigitalAxis = 2,
    AnalogAxis = 3,
    RemoteAxis = 4,
    RemoteButton = 5,
    AnalogButton = 6,
};
const char* InputTypeName(InputType type);

class AxisConfiguration {
public:
    // The two Just states mark the edge of a press or release; Pressed and Released are the steady
    // states.
    enum class ButtonState : int32_t { Pressed = 0, JustPressed = 1, Released = 2, JustReleased = 3 };

    static constexpr float Neutral = 0.0f;
    static constexpr float Positive = 1.0f;
    static constexpr float Negative = -1.0f;
    // These are counts, so valid indices stop one lower: mouse axes run from 0 to 2, joystick axes
    // from 0 to 27, joysticks from 0 to 10.
    static constexpr int MaxMouseAxes = 3;
    static constexpr int MaxJoystickAxes = 28;
    static constexpr int MaxJoysticks = 11;

    AxisConfiguration() : AxisConfiguration("New Axis") {}
    explicit AxisConfiguration(std::string axisName) : name(std::move(axisName)) {}

    // The editable, stored fields.
    std::string name;
    std::string description;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    // Analog axis readings smaller than this count as 0.
    float deadZone = 0;
    // Units per second at which a released digital axis returns to 0.
    float gravity = 1.0f;
    // Units per second for a digital axis, but a plain multiplier for mouse and analog axes.
    float sensitivity = 1.0f;
    // Makes a digital axis jump to 0 first when the opposite key is pressed.
    bool snap = false;
    bool invert = false;
    InputType type = InputType::Button;
    int32_t axis = 0;
    int32_t joystick = 0;

    bool AnyInput() const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    bool AnyKeyUp() const;

    void Initialize();
    void Reset();
    // Once per frame, from the input manager.
    void Update();

    float GetAxis() const;
    float GetAxisRaw() const;
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    void SetMouseAxis(int32_t mouseAxis);
    void SetAnalogAxis(int32_t joystickIndex, int32_t joystickAxis);
    void SetAnalogButton(int32_t joystickIndex, int32_t joystickAxis);
    void SetRemoteAxisValue(float value);
    void SetRemoteButtonValue(bool down, bool justChanged);

    void Copy(const AxisConfiguration& source);
    static std::shared_ptr<AxisConfiguration> Duplicate(const AxisConfiguration& source);
    static KeyCode StringToKey(std::string_view value);
    static InputType StringToInputType(std::string_view value);
    void UpdateRawAxisName();

    const std::string& RawAxisName() const { return _rawAxisName; }
    float DeltaTime() const { return _deltaTime; }

private:
    void UpdateDigitalAxisValue(float dt);
    void UpdateAnalogButtonValue();
    float EngineAxis(bool raw) const;

    std::string _rawAxisName;
    bool _hasRawAxisName = false;  // false until the name was first built
    // Holds the digital or remote axis value; the other types read the engine or a button state.
    float _value = 0;
    // The binding as last handled; a difference from the public fields makes Update rebuild the
    // engine axis name.
    int32_t _lastAxis = 0;
    int32_t _lastJoystick = 0;
    InputType _lastType = InputType::Button;
    float _lastUpdateTime = 0;
    float _deltaTime = 0;
    ButtonState _remoteButtonState = ButtonState::Released;
    ButtonState _analogButtonState = ButtonState::Released;
};

}  // namespace Korvane
