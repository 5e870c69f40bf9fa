// InputManager: the remappable input layer. One scene component owns named input configurations,
// gives one to each of up to four players, steps their axes once a frame and answers queries by
// name and player; it also scans the devices for rebinding and saves or loads the configurations
// as XML. Its operations are static and act on the active manager.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "fpframework/input/InputConfiguration.h"
#include "fpframework/input/InputTypes.h"
#include "fpframework/input/SaveLoadParameters.h"
#include "fpframework/input/Signal.h"

namespace Korvane {

// Two kinds of state live here. The configuration list and the four default names are what a save
// holds; the player slots and name tables are working state, which is why a load is followed by
// Initialize. A scan is a small state machine over the _scan fields: BeginScan fills them,
// ScanStep polls the devices, and Offer or StopScan ends the scan. Only one scan runs at a time.
class InputManager : public engine::Component {
public:
    Signal<PlayerID> ConfigurationChanged;
    Signal<const std::string&> ConfigurationDirty;
    // Raised by the static Load after Initialize, so listeners run with the new list in place. The
    // member Load that takes parameters doesn't raise it.
    Signal<> Loaded;
    // Raised only when the saver reports success.
    Signal<> Saved;
    Signal<PlayerID> RemoteUpdate;

    // Scene settings (set them before the component wakes, or call Reinitialize).
    const InputConfigurationList& inputConfigurations() const { return *_inputConfigurations; }
    void SetInputConfigurations(InputConfigurationList list);
    // These names travel with the list in SaveLoadParameters, so a load overwrites all four, even
    // with empty strings.
    std::string playerOneDefault, playerTwoDefault, playerThreeDefault, playerFourDefault;
    bool dontDestroyOnLoad = false;
    // Also picks the clock that times a scan. Leave it unchanged while a scan runs: the start time
    // was read from the clock chosen then, and a difference between two clocks is no duration.
    bool ignoreTimescale = false;

    // Can be null, so test the result before use. The scan starters and CancelScan do nothing
    // without a manager.
    static InputManager* Instance();
    static std::shared_ptr<InputConfiguration> CurrentConfiguration() { return PlayerOneConfiguration(); }
    static std::shared_ptr<InputConfiguration> PlayerOneConfiguration();
    static std::shared_ptr<InputConfiguration> PlayerTwoConfiguration();
    static std::shared_ptr<InputConfiguration> PlayerThreeConfiguration();
    static std::shared_ptr<InputConfiguration> PlayerFourConfiguration();
    static bool IsScanning();
    static bool IgnoreTimescale();

    static float GetAxis(std::string_view name, PlayerID playerID = PlayerID::One);
    static float GetAxisRaw(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButton(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButtonDown(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButtonUp(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool AnyInput();
    static bool AnyInput(PlayerID playerID);
    static bool AnyInput(std::string_view inputConfigName);
    static bool AnyInput(const InputConfiguration* inputConfig);

    static std::shared_ptr<InputConfiguration> GetInputConfiguration(std::string_view name);
    static std::shared_ptr<InputConfiguration> GetInputConfiguration(PlayerID playerID);
    static AxisConfiguration* GetAxisConfiguration(std::string_view inputConfigName,
                                                   std::string_view axisName);
    static AxisConfiguration* GetAxisConfiguration(PlayerID playerID, std::string_view axisName);
    static std::optional<PlayerID> IsInputConfigurationInUse(std::string_view name);

    static void SetInputConfiguration(const std::string& name, PlayerID playerID = PlayerID::One);
    static std::shared_ptr<InputConfiguration> CreateInputConfiguration(const std::string& name);
    static bool DeleteInputConfiguration(const std::string& name);
    static AxisConfiguration* CreateButton(const std::string& inputConfigName, const std::string& buttonName,
                                           KeyCode primaryKey, KeyCode secondaryKey = KeyCode::None);
    static AxisConfiguration* CreateDigitalAxis(const std::string& inputConfigName,
                                                const std::string& axisName, KeyCode positive,
                                                KeyCode negative, float gravity, float sensitivity);
    static AxisConfiguration* CreateDigitalAxis(const std::string& inputConfigName,
                                                const std::string& axisName, KeyCode positive,
                                                KeyCode negative, KeyCode altPositive, KeyCode altNegative,
                                                float gravity, float sensitivity);
    static AxisConfiguration* CreateMouseAxis(const std::string& inputConfigName, const std::string& axisName,
                                              int axis, float sensitivity);
    static AxisConfiguration* CreateAnalogAxis(const std::string& inputConfigName,
                                               const std::string& axisName, int joystick, int axis,
                                               float sensitivity, float deadZone);
    static AxisConfiguration* CreateRemoteAxis(const std::string& inputConfigName,
                                               const std::string& axisName);
    static AxisConfiguration* CreateRemoteButton(const std::string& inputConfigName,
                                                 const std::string& buttonName);
    static AxisConfiguration* CreateAnalogButton(const std::string& inputConfigName,
                                                 const std::string& buttonName, int joystick, int axis);
    static AxisConfiguration* CreateEmptyAxis(const std::string& inputConfigName,
                                              const std::string& axisName);
    static bool DeleteAxisConfiguration(const std::string& inputConfigName, const std::string& axisName);
    static void ResetInputConfiguration(PlayerID playerID);
    static void Reinitialize();
    static void SetConfigurationDirty(const std::string& inputConfigName);

    static void SetRemoteAxisValue(const std::string& inputConfigName, const std::string& axisName,
                                   float value);
    static void SetRemoteButtonValue(const std::string& inputConfigName, const std::string& buttonName,
                                     bool down, bool justChanged);
    static void SetRemoteAxisValue(const std::string& axisName, float value);
    static void SetRemoteButtonValue(const std::string& buttonName, bool down, bool justChanged);

    // The handler returns true to accept a key and end the scan, or false to keep looking. On
    // timeout or cancel it is called one last time with a default-built result that carries only
    // the user data, so it must be able to tell that from a real key. An empty cancel button name
    // turns cancelling by button off.
    static void StartKeyScan(KeyScanHandler scanHandler, float timeout, const std::string& cancelScanButton,
                             ScanUserData userData = {});
    static void StartKeyboardButtonScan(KeyScanHandler scanHandler, float timeout,
                                        const std::string& cancelScanButton, ScanUserData userData = {});
    // The handler receives the index of the mouse axis, not its name or how far it moved.
    static void StartMouseAxisScan(AxisScanHandler scanHandler, float timeout,
                                   const std::string& cancelScanButton, ScanUserData userData = {});
    // No joystick means all of them are polled. A given one must be from 0 to MaxJoysticks - 1;
    // otherwise an error is logged and a scan already running goes on untouched.
    static void StartJoystickButtonScan(KeyScanHandler scanHandler, std::optional<int> joystick,
                                        float timeout, const std::string& cancelScanButton,
                                        ScanUserData userData = {});
    // The handler gets the axis index alone. When all joysticks are polled and the caller needs to
    // know which one moved, StartScan passes the whole result, with the joystick and the signed
    // axis value.
    static void StartJoystickAxisScan(AxisScanHandler scanHandler, std::optional<int> joystick, float timeout,
                                      const std::string& cancelScanButton, ScanUserData userData = {});
    // The flags can be combined. Each step then tries keys, joystick buttons, joystick axes and
    // mouse axes in that order, and stops at the first result the handler accepts.
    static void StartScan(const ScanSettings& settings, ScanHandler scanHandler);
    // The handler is still called once, with an empty result. With no scan running this does
    // nothing.
    static void CancelScan();

    // Persistence: the default file is "input_config.xml" in the data folder. Failures are logged
    // and leave the manager as it was.
    static void Save();
    static void Save(const std::string& filename);
    // The saver is used only during the call and isn't stored or deleted, so it may live on the
    // caller's stack.
    static void Save(IInputSaver* inputSaver);
    // A missing default file is not an error: nothing is loaded and nothing is logged here.
    static void Load();
    static void Load(const std::string& filename);
    static void Load(IInputLoader* inputLoader);
    // The result shares the live configuration list instead of copying it, so edits made through
    // it reach the manager. The default names are copies.
    std::shared_ptr<SaveLoadParameters> GetSaveParameters() const;
    // Swaps in the list and the default names and does no more. Call Reinitialize afterwards, or
    // use the static Load, which runs Initialize and raises Loaded.
    void Load(const std::shared_ptr<SaveLoadParameters>& parameters);

    // The engine's own input, passed through unchanged.
    static glm::vec3 acceleration() { return engine::Input::Acceleration(); }
    static int accelerationEventCount() { return engine::Input::AccelerationEventCount(); }
    static engine::AccelerationEvent GetAccelerationEvent(int index) {
        return engine::Input::GetAccelerationEvent(index);
    }
    static bool anyKey() { return engine::Input::AnyKey(); }
    static bool anyKeyDown() { return engine::Input::AnyKeyDown(); }
    static engine::Compass& compass() { return engine::Input::GetCompass(); }
    static engine::DeviceOrientation deviceOrientation() { return engine::Input::GetDeviceOrientation(); }
    static engine::Gyroscope& gyro() { return engine::Input::Gyro(); }
    static engine::LocationService& location() { return engine::Input::Location(); }
    static engine::InputDeviceSettings& deviceSettings() {
        return engine::Input::Settings();
    }  // composition, IME
    static std::string inputString() { return engine::Input::InputString(); }
    // Keeps x and y only.
    static glm::vec2 mousePosition() { return glm::vec2(engine::Input::MousePosition()); }
    static bool mousePresent() { return engine::Input::MousePresent(); }
    static bool touchSupported() { return engine::Input::TouchSupported(); }
    static int touchCount() { return engine::Input::TouchCount(); }
    static const std::vector<engine::Touch>& touches() { return engine::Input::Touches(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
    static bool GetKey(KeyCode key) { return engine::Input::GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return engine::Input::GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return engine::Input::GetKeyUp(key); }
    static bool GetMouseButton(int index) { return engine::Input::GetMouseButton(index); }
    static bool GetMouseButtonDown(int index) { return engine::Input::GetMouseButtonDown(index); }
    static bool GetMouseButtonUp(int index) { return engine::Input::GetMouseButtonUp(index); }
    static std::vector<std::string> GetJoystickNames() { return engine::Input::GetJoystickNames(); }
    static void ResetInputAxes() { engine::Input::ResetInputAxes(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Together with std::equal_to<>, the is_transparent tag lets find take a string_view directly,
    // so a lookup by name doesn't build a temporary std::string. The standard library gives equal
    // hashes to a string and a view of the same text, which this relies on.
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
    using AxisMap = NameMap<std::shared_ptr<AxisConfiguration>>;

    void Initialize();
    // Does no range check, so test the id with ValidPlayer first: an id outside 0 to 3 would index
    // past the array. It returns a reference, so assigning to the result changes the player's
    // configuration.
    std::shared_ptr<InputConfiguration>& Slot(PlayerID id) { return _playerConfigs[static_cast<size_t>(id)]; }
    // The cast to a signed int makes an id of -1 fail the first test; in Slot the same id would
    // become a huge index.
    static bool ValidPlayer(PlayerID id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < 4; }
    static AxisConfiguration* CreateAxis(const std::string& inputConfigName, const std::string& axisName,
                                         const char* rangeError,
                                         const std::function<void(AxisConfiguration&)>& set);

    // Scans (InputManagerScan.cpp).
    void BeginScan(const ScanSettings& settings, ScanHandler handler, const char* rangeError);
    void ScanStep();
    void StopScan();
    double ScanClock() const;
    // True means the handler took the result and the scan is over, so the caller must stop polling
    // at once. False leaves the scan running.
    bool Offer(ScanResult result);
    bool ScanKeys();
    bool ScanJoystickButtons();
    bool ScanJoystickAxes();
    bool ScanMouseAxes();

    // Must never be null, because inputConfigurations() dereferences it unchecked. Save parameters
    // hold this same pointer, and a load replaces it, so don't keep a reference to the list across
    // a load.
    std::shared_ptr<InputConfigurationList> _inputConfigurations = std::make_shared<InputConfigurationList>();
    static inline engine::Ref<InputManager> _instance;
    // Indexed by the PlayerID value. An entry is null until a configuration is assigned to it.
    std::array<std::shared_ptr<InputConfiguration>, 4> _playerConfigs;
    // Emptied when a scan ends, which also releases whatever the callback had captured.
    ScanHandler _scanHandler;
    // The handler is given a reference to this member, so it must copy what it wants to keep.
    ScanResult _scanResult;
    // None is the mark for "no scan running"; both ways of ending a scan reset it.
    ScanFlags _scanFlags = ScanFlags::None;
    std::string _cancelScanButton;
    double _scanStartTime = 0;
    float _scanTimeout = 0;
    // Empty means all joysticks.
    std::optional<int> _scanJoystick;
    // Copied into each result offered, and into the empty one that closes a scan.
    ScanUserData _scanUserData;
    // Indexed from 0 to MaxMouseAxes - 1, so that constant must not exceed the array size.
    std::array<std::string, 3> _rawMouseAxes;
    // For example joystick 2, axis 5 is entry 2 * 28 + 5 = 61. It needs an entry for each axis of
    // each joystick up to MaxJoysticks, since a scan of one joystick doesn't check the size.
    std::vector<std::string> _rawJoystickAxes;  // joystick * 28 + axis
    // Must be in ascending order of key code: ScanKeys stops at the first joystick code it meets.
    std::vector<KeyCode> _keys;
    NameMap<std::shared_ptr<InputConfiguration>> _configurationTable;
    // Configuration name first, then axis name.
    NameMap<AxisMap> _axesTable;
};

}  // namespace Korvane
