/*
 * Answers static input queries from the current world's InputState service and keeps no state of
 * its own. Touch, key, mouse and axis calls forward to that service, so they see the frame its
 * BeginFrame last built. Cursor calls store the wanted setting there and also pass it to SDL when
 * video is running. Acceleration and orientation are fixed resting values.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/input/InputState.h"

namespace engine {
namespace {
// Looked up on each call, since World::Reset destroys the services and a kept reference would
// dangle.
InputState& S() { return World::Get().GetService<InputState>(); }
// Needs the mouse key codes to be consecutive: button 2 becomes Mouse0 + 2. InputState.cpp maps
// buttons the same way, and the two must agree.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
}  // namespace

int Input::TouchCount() { return static_cast<int>(S().Touches().size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().Touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::Touches() { return S().Touches(); }

bool Input::GetKey(KeyCode key) { return S().Held(key); }
bool Input::GetKeyDown(KeyCode key) { return S().Down(key); }
bool Input::GetKeyUp(KeyCode key) { return S().Up(key); }
bool Input::AnyKey() { return S().AnyHeld(); }

// Headless runs keep the state only; with a window SDL holds the pointer.
void Input::SetCursorLock(bool locked) {
    S().cursorLocked = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}
bool Input::CursorLocked() { return S().cursorLocked; }
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
bool Input::CursorVisible() { return S().cursorVisible; }
bool Input::AnyKeyDown() { return S().AnyDown(); }
bool Input::GetMouseButton(int b) { return S().Held(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return S().Down(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return S().Up(MouseKey(b)); }
glm::vec3 Input::MousePosition() { return glm::vec3(S().MousePosition(), 0.f); }
glm::vec2 Input::MouseScrollDelta() { return S().Wheel(); }
std::string Input::InputString() { return S().TextTyped(); }
// A mouse is assumed until touches alone have been seen: nothing seen yet gives true, touch only
// gives false, both give true.
bool Input::MousePresent() { return S().MouseSeen() || !S().TouchSeen(); }
bool Input::TouchSupported() { return S().TouchSeen(); }

// A finger counts here because InputState presses Mouse0 for the first touch while
// touchesMoveMouse is set.
bool Input::PrimaryPointerDown() { return GetMouseButtonDown(0); }
bool Input::PrimaryPointerHeld() { return GetMouseButton(0); }
glm::vec2 Input::PrimaryPointerPosition() { return S().MousePosition(); }

float Input::GetAxis(const std::string& name) { return S().Axis(name, false); }
float Input::GetAxisRaw(const std::string& name) { return S().Axis(name, true); }
void Input::DefineAxis(const AxisDefinition& axis) { S().DefineAxis(axis); }
void Input::ResetInputAxes() { S().ResetAxes(); }
std::vector<std::string> Input::GetJoystickNames() { return S().JoystickNames(); }

glm::vec3 Input::Acceleration() { return AccelerationEvent{}.acceleration; }
int Input::AccelerationEventCount() { return 0; }
AccelerationEvent Input::GetAccelerationEvent(int) { return {}; }
DeviceOrientation Input::GetDeviceOrientation() { return DeviceOrientation::Unknown; }
Gyroscope& Input::Gyro() { return S().gyro; }
Compass& Input::GetCompass() { return S().compass; }
LocationService& Input::Location() { return S().location; }
InputDeviceSettings& Input::Settings() { return S().settings; }

ScriptedInput& Input::Scripted() { return S().Scripted(); }

}  // namespace engine
