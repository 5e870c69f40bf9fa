// Device scans of the input manager: the next key, joystick button, joystick axis or mouse axis
// the user moves is offered to a handler until it takes one, the scan times out or is cancelled.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "fpframework/input/InputManager.h"

namespace Korvane {
namespace {
using engine::Input;

// The three wrappers reduce a full ScanResult to the one field a simple handler wants, so that
// BeginScan and Offer deal with a single handler type. The handler's return value passes through
// and decides whether the scan ends.
ScanHandler WrapKey(KeyScanHandler h) {
    return [h = std::move(h)](const ScanResult& r) { return h(r.key, r.userData); };
}
ScanHandler WrapJoystickAxis(AxisScanHandler h) {
    return [h = std::move(h)](const ScanResult& r) { return h(r.joystickAxis, r.userData); };
}
ScanHandler WrapMouseAxis(AxisScanHandler h) {
    return [h = std::move(h)](const ScanResult& r) { return h(r.mouseAxis, r.userData); };
}
ScanSettings Settings(ScanFlags flags, std::optional<int> joystick, float timeout, const std::string& cancel,
                      ScanUserData userData) {
    ScanSettings s;
    s.scanFlags = flags;
    s.joystick = joystick;
    s.timeout = timeout;
    s.cancelScanButton = cancel;
    s.userData = std::move(userData);
    return s;
}
}  // namespace

void InputManager::StartKeyScan(KeyScanHandler h, float timeout, const std::string& cancel,
                                ScanUserData data) {
    if (InputManager* m = Instance())
        m->BeginScan(Settings(ScanFlags::Key | ScanFlags::JoystickButton, std::nullopt, timeout, cancel,
                              std::move(data)),
                     WrapKey(std::move(h)), nullptr);
}

void InputManager::StartKeyboardButtonScan(KeyScanHandler h, float timeout, const std::string& cancel,
                                           ScanUserData data) {
    if (InputManager* m = Instance())
        m->BeginScan(Settings(ScanFlags::Key, std::nullopt, timeout, cancel, std::move(data)),
                     WrapKey(std::move(h)), nullptr);
}

void InputManager::StartMouseAxisScan(AxisScanHandler h, float timeout, const std::string& cancel,
                                      ScanUserData data) {
    if (InputManager* m = Instance())
        m->BeginScan(Settings(ScanFlags::MouseAxis, std::nullopt, timeout, cancel, std::move(data)),
                     WrapMouseAxis(std::move(h)), nullptr);
}

void InputManager::StartJoystickButtonScan(KeyScanHandler h, std::optional<int> joystick, float timeout,
                                           const std::string& cancel, ScanUserData data) {
    if (InputManager* m = Instance())
        m->BeginScan(Settings(ScanFlags::JoystickButton, joystick, timeout, cancel, std::move(data)),
                     WrapKey(std::move(h)), "Joystick is out of range. Cannot start joystick axis scan.");
}

void InputManager::StartJoystickAxisScan(AxisScanHandler h, std::optional<int> joystick, float timeout,
                                         const std::string& cancel, ScanUserData data) {
    if (InputManager* m = Instance())
        m->BeginScan(Settings(ScanFlags::JoystickAxis, joystick, timeout, cancel, std::move(data)),
                     WrapJoystickAxis(std::move(h)),
                     "Joystick is out of range. Cannot start joystick axis scan.");
}

void InputManager::StartScan(const ScanSettings& settings, ScanHandler h) {
    if (InputManager* m = Instance())
        m->BeginScan(settings, std::move(h), "Joystick is out of range. Cannot start scan.");
}

void InputManager::CancelScan() {
    InputManager* m = Instance();
    // The flag test keeps an idle manager from running the stop sequence.
    if (m && m->_scanFlags != ScanFlags::None) m->StopScan();
}

double InputManager::ScanClock() const {
    return ignoreTimescale ? engine::Time::UnscaledTimeSinceStart() : engine::Time::TimeSinceStart();
}

void InputManager::BeginScan(const ScanSettings& settings, ScanHandler handler, const char* rangeError) {
    // Checked before any field changes, so a rejected request leaves the current scan alone.
    if (rangeError && settings.joystick &&
        (*settings.joystick < 0 || *settings.joystick >= AxisConfiguration::MaxJoysticks)) {
        engine::Log::Error(rangeError);
        return;
    }
    // The earlier scan's handler gets its closing call here, before the new settings overwrite the
    // fields and user data it depends on.
    if (_scanFlags != ScanFlags::None) StopScan();
    _scanTimeout = settings.timeout;
    _scanFlags = settings.scanFlags;
    _scanStartTime = ScanClock();
    _cancelScanButton = settings.cancelScanButton;
    _scanJoystick = settings.joystick;
    _scanUserData = settings.userData;
    _scanHandler = std::move(handler);
}

// Ends the scan without a find. The handler's return value is ignored, since there is nothing left
// to accept.
void InputManager::StopScan() {
    ScanResult empty;
    empty.userData = _scanUserData;
    // The handler is moved out and the state reset before the call, so the handler may start
    // another scan from inside it without the new fields being wiped afterwards.
    ScanHandler handler = std::move(_scanHandler);
    _scanHandler = nullptr;
    _scanFlags = ScanFlags::None;
    _scanJoystick.reset();
    _scanResult.userData.clear();
    if (handler) handler(empty);
}

void InputManager::ScanStep() {
    // Cancel and timeout come before the polling, so the press that cancels isn't offered as a new
    // binding. The cancel button is read from player one. With a start at 12 and a timeout of 5,
    // the first step at 17 or later ends the scan; a timeout of 0 ends it on the first step.
    if ((!_cancelScanButton.empty() && GetButtonDown(_cancelScanButton, PlayerID::One)) ||
        ScanClock() - _scanStartTime >= _scanTimeout) {
        StopScan();
        return;
    }
    // Each return leaves as soon as a result is accepted, because the scan's state is gone by
    // then. A refused result lets polling continue, so the handler can be called several times in
    // one step.
    if (HasFlag(_scanFlags, ScanFlags::Key) && ScanKeys()) return;
    if (HasFlag(_scanFlags, ScanFlags::JoystickButton) && ScanJoystickButtons()) return;
    if (HasFlag(_scanFlags, ScanFlags::JoystickAxis) && ScanJoystickAxes()) return;
    if (HasFlag(_scanFlags, ScanFlags::MouseAxis)) ScanMouseAxes();
}

bool InputManager::Offer(ScanResult result) {
    // The finders don't know the caller's data, so it is attached here for all four device kinds.
    result.userData = _scanUserData;
    _scanResult = result;
    // With no handler set, nothing can be accepted and the scan runs until it times out or is
    // cancelled.
    if (!_scanHandler || !_scanHandler(_scanResult)) return false;
    _scanHandler = nullptr;
    _scanResult.userData.clear();
    _scanFlags = ScanFlags::None;
    return true;
}

namespace {
// Callers pass -1 for the indices that don't apply to their device, because 0 is a real joystick
// and a real axis.
ScanResult Found(ScanFlags flags, KeyCode key, int joystick, int joystickAxis, float value, int mouseAxis) {
    ScanResult r;
    r.scanFlags = flags;
    r.key = key;
    r.joystick = joystick;
    r.joystickAxis = joystickAxis;
    r.joystickAxisValue = value;
    r.mouseAxis = mouseAxis;
    return r;
}
}  // namespace

bool InputManager::ScanKeys() {
    for (KeyCode k : _keys) {
        // Codes from here on belong to joystick buttons, which have their own scan. Ending the
        // loop instead of skipping the entry depends on the order of _keys.
        if (static_cast<int>(k) >= engine::kFirstJoystickButtonCode) break;
        if (Input::GetKeyDown(k) && Offer(Found(ScanFlags::Key, k, -1, -1, 0, -1))) return true;
    }
    return false;
}

bool InputManager::ScanJoystickButtons() {
    constexpr int first = engine::kFirstPerJoystickButtonCode, per = engine::kJoystickButtonsPerJoystick;
    if (_scanJoystick) {
        // For a chosen joystick the key offered is that joystick's own code, unlike the search
        // over all joysticks below.
        int j = *_scanJoystick;
        // Joysticks past the eighth have no codes: nothing is found for them.
        for (int code = first + per * j; code <= first + per * j + per - 1; ++code) {
            if (code > engine::kLastKeyCode) break;
            auto k = static_cast<KeyCode>(code);
            if (Input::GetKeyDown(k) && Offer(Found(ScanFlags::JoystickButton, k, j, -1, 0, -1))) return true;
        }
        return false;
    }
    for (int code = first; code <= engine::kLastKeyCode; ++code) {
        if (!Input::GetKeyDown(static_cast<KeyCode>(code))) continue;
        // The remainder keeps the button and drops the joystick, giving the code shared by all
        // joysticks. If a joystick had 20 buttons, a code 45 past the first would become button 5.
        auto anyJoystick = static_cast<KeyCode>(engine::kFirstJoystickButtonCode + (code - first) % per);
        if (Offer(Found(ScanFlags::JoystickButton, anyJoystick, (code - first) / per + 1, -1, 0, -1)))
            return true;
    }
    return false;
}

bool InputManager::ScanJoystickAxes() {
    constexpr int per = AxisConfiguration::MaxJoystickAxes;
    // Joystick 2 with 28 axes covers entries 56 to 83. Without a chosen joystick the whole table
    // is polled.
    int begin = _scanJoystick ? *_scanJoystick * per : 0;
    int end = _scanJoystick ? begin + per : static_cast<int>(_rawJoystickAxes.size());
    for (int i = begin; i < end; ++i) {
        float v = Input::GetAxisRaw(_rawJoystickAxes[i]);
        // Only a full deflection counts, in either direction, so a resting or slightly moved stick
        // isn't picked up. Entry 59 is reported as joystick 59 / 28 = 2, axis 59 % 28 = 3, and v
        // keeps its sign.
        if (std::fabs(v) >= 1.0f &&
            Offer(Found(ScanFlags::JoystickAxis, KeyCode::None, i / per, i % per, v, -1)))
            return true;
    }
    return false;
}

bool InputManager::ScanMouseAxes() {
    // Any movement at all counts, and the lowest axis index is offered first when several move in
    // the same frame.
    for (int i = 0; i < AxisConfiguration::MaxMouseAxes; ++i)
        if (Input::GetAxis(_rawMouseAxes[i]) != 0 &&
            Offer(Found(ScanFlags::MouseAxis, KeyCode::None, -1, -1, 0, i)))
            return true;
    return false;
}

}  // namespace Korvane
