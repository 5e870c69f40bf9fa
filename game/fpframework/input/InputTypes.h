// The small types of the framework's input layer: players, scan kinds and results, handlers.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Korvane {

using KeyCode = engine::KeyCode;

enum class PlayerID : int32_t { One = 0, Two = 1, Three = 2, Four = 3 };
const char* PlayerIDName(PlayerID id);

enum class ScanFlags : int32_t { None = 0, Key = 2, JoystickButton = 4, JoystickAxis = 8, MouseAxis = 16 };
constexpr ScanFlags operator|(ScanFlags a, ScanFlags b) {
    return static_cast<ScanFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(ScanFlags set, ScanFlags flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

// The user data of a scan: anything the caller hands in, given back untouched.
using ScanUserData = std::vector<std::any>;

struct ScanResult {
    ScanFlags scanFlags = ScanFlags::None;
    KeyCode key = KeyCode::None;
    int32_t joystick = -1;
    int32_t joystickAxis = -1;
    float joystickAxisValue = 0;
    int32_t mouseAxis = -1;
    ScanUserData userData;
};

struct ScanSettings {
    ScanFlags scanFlags = ScanFlags::None;
    std::optional<int32_t> joystick;  // absent: every joystick
    float timeout = 0;
    std::string cancelScanButton;
    ScanUserData userData;
};

// A handler returns true to take the find and end the scan.
using ScanHandler = std::function<bool(const ScanResult&)>;
using KeyScanHandler = std::function<bool(KeyCode key, const ScanUserData& userData)>;
using AxisScanHandler = std::function<bool(int32_t axis, const ScanUserData& userData)>;
using RemoteUpdateDelegate = std::function<void(PlayerID)>;

}  // namespace Korvane
