// InputState: the input of the current frame, rebuilt at the start of every frame from the queued
// events of the SDL feed and of the scripted source. Read it through Input.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/AxisDefinition.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Sensors.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState : public Service {
public:
    InputState();
    void BeginFrame() override;

    // Queued for the start of the next frame.
    void Push(const InputEvent& e) { queue_.push_back(e); }
    ScriptedInput& Scripted() { return scripted_; }

    // The fingers of this frame (only the first when multi-touch is off).
    const std::vector<Touch>& Touches() const { return settings.multiTouchEnabled ? touches_ : first_; }
    bool Held(KeyCode k) const { return held_.count(k) != 0; }
    bool Down(KeyCode k) const { return down_.count(k) != 0; }
    bool Up(KeyCode k) const { return up_.count(k) != 0; }
    bool AnyHeld() const { return !held_.empty(); }
    bool AnyDown() const { return !down_.empty(); }
    const glm::vec2& MousePosition() const { return mouse_; }
    const glm::vec2& MouseDelta() const { return mouseDelta_; }
    const glm::vec2& Wheel() const { return wheel_; }
    const std::string& TextTyped() const { return text_; }
    bool mouseMakesTouches = true;  // the left button stands in for finger 0
    bool touchesMoveMouse = true;   // the first finger drives the mouse and its left button
    bool MouseSeen() const { return mouseSeen_; }
    // A locked cursor is held in the window and reports relative motion only.
    bool cursorLocked = false;
    bool cursorVisible = true;
    bool TouchSeen() const { return touchSeen_; }

    float Axis(const std::string& name, bool raw);
    void DefineAxis(const AxisDefinition& axis);
    bool HasAxis(const std::string& name) const;
    void ResetAxes();
    float JoystickValue(int joystick, int axis) const;
    const std::vector<std::string>& JoystickNames() const { return joystickNames_; }

    InputDeviceSettings settings;
    Gyroscope gyro;
    Compass compass;
    LocationService location;

private:
    void Apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    void Press(KeyCode k, std::vector<InputEvent>& deferred, const InputEvent& e);
    void Release(KeyCode k, std::vector<InputEvent>& deferred, const InputEvent& e);
    void TouchEvent(InputEvent::Type type, int id, glm::vec2 pos, std::vector<InputEvent>& deferred,
                    const InputEvent& e);
    void StepAxes(float dt);
    float AxisValue(const AxisDefinition& a, bool raw) const;
    Touch* FindTouch(int id);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;  // releases of what went down in the same frame
    ScriptedInput scripted_;
    std::vector<Touch> touches_;
    std::vector<Touch> first_;  // touches_ cut to its first finger
    std::set<KeyCode> held_, down_, up_;
    glm::vec2 mouse_{0.f}, mouseDelta_{0.f}, wheel_{0.f};
    std::string text_;
    std::vector<AxisDefinition> axes_;
    std::vector<float> smoothed_;  // per definition (key axes)
    std::map<std::pair<int, int>, float> joystick_;
    std::vector<std::string> joystickNames_;
    bool mouseSeen_ = false, touchSeen_ = false;
    bool pointerPlaced_ = false;
};

}  // namespace engine
