// Input: touches, the primary pointer, keys, mouse and named axes of the current frame.
// Positions are pixels from the bottom-left corner of the screen. Touches are never consumed
// by the UI: a touch that begins on a button is seen here too.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/AxisDefinition.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Sensors.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int TouchCount();
    // Touch `index` in the order the fingers went down; a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static std::string InputString();
    static bool MousePresent();
    // A locked cursor stays in the window and reads as relative motion (so "Mouse X" keeps reading
    // at the window's edge); locking does not hide it, visibility is separate.
    static void SetCursorLock(bool locked);
    static bool CursorLocked();
    static void SetCursorVisible(bool visible);
    static bool CursorVisible();
    static bool TouchSupported();

    // The primary pointer: the mouse's left button or the first finger.
    static bool PrimaryPointerDown();  // went down this frame
    static bool PrimaryPointerHeld();
    static glm::vec2 PrimaryPointerPosition();

    // Engine axes by name ("Horizontal", "Mouse X", "mouse_axis_0", "joy_0_axis_1", ...).
    // A name that is not defined logs an error and reads 0.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static void DefineAxis(const AxisDefinition& axis);
    static void ResetInputAxes();
    static std::vector<std::string> GetJoystickNames();

    // Sensors and text composition (see Sensors.h: at rest on this platform).
    static glm::vec3 Acceleration();
    static int AccelerationEventCount();
    static AccelerationEvent GetAccelerationEvent(int index);
    static DeviceOrientation GetDeviceOrientation();
    static Gyroscope& Gyro();
    static Compass& GetCompass();
    static LocationService& Location();
    static InputDeviceSettings& Settings();  // multi-touch, composition, sensor compensation

    // The scripted source of this world (tests and headless runs).
    static ScriptedInput& Scripted();
};

}  // namespace engine
