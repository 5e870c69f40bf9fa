/*
 * Keeps the input configurations, assigns them to up to four players and answers axis and button
 * queries by name. Awake claims the single instance behind the static methods, then Initialize
 * builds the lookup tables, fills the player slots and readies the axes. Update advances the axes
 * of assigned configurations and then any running scan. The list and the tables share the same
 * objects, so the create and delete methods have to change both. Without an instance, lookups find
 * nothing.
 */
#include "fpframework/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Korvane {
namespace {
using engine::Log;

constexpr PlayerID kPlayers[] = {PlayerID::One, PlayerID::Two, PlayerID::Three, PlayerID::Four};

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

// A number outside the enum passes the switch and is named One.
const char* PlayerIDName(PlayerID id) {
    switch (id) {
        case PlayerID::One:
            return "One";
        case PlayerID::Two:
            return "Two";
        case PlayerID::Three:
            return "Three";
        case PlayerID::Four:
            return "Four";
    }
    return "One";
}

// Replaces the list alone. The tables and player slots keep pointing at the old objects until
// Initialize runs again, so a live manager needs Reinitialize after this.
void InputManager::SetInputConfigurations(InputConfigurationList list) {
    _inputConfigurations = std::make_shared<InputConfigurationList>(std::move(list));
}

void InputManager::Awake() {
    // The first instance wins; a later one destroys its own component and leaves the static
    // pointer alone.
    if (InputManager* active = _instance.Get(); active && active != this) {
        Log::Warning("You have multiple InputManager instances in the scene! (" + GetGameObject()->Name() +
                     ")");
        engine::Destroy(this);
        return;
    }
    if (dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    _instance = this;
    _keys = engine::AllKeyCodes();
    // Cleared here as well, because Initialize returns early when there are no configurations.
    _configurationTable.clear();
    _axesTable.clear();
    for (int i = 0; i < AxisConfiguration::MaxMouseAxes; ++i)
        _rawMouseAxes[i] = "mouse_axis_" + std::to_string(i);
    // One flat list with a row per joystick: joystick 2, axis 5 sits at 2 * 28 + 5 = 61 of 308
    // entries. The names must follow the pattern AxisConfiguration::UpdateRawAxisName builds.
    _rawJoystickAxes.resize(AxisConfiguration::MaxJoysticks * AxisConfiguration::MaxJoystickAxes);
    for (int j = 0; j < AxisConfiguration::MaxJoysticks; ++j)
        for (int a = 0; a < AxisConfiguration::MaxJoystickAxes; ++a)
            _rawJoystickAxes[j * AxisConfiguration::MaxJoystickAxes + a] =
                "joy_" + std::to_string(j) + "_axis_" + std::to_string(a);
    Initialize();
}

void InputManager::Initialize() {
    // Slots are emptied before the early return, so an empty list leaves no player with a
    // configuration.
    for (auto& slot : _playerConfigs) slot.reset();
    InputConfigurationList& list = *_inputConfigurations;
    if (list.empty()) return;

    _configurationTable.clear();
    // The first configuration with a given name wins. A later duplicate stays in the list but
    // cannot be found by name.
    for (const auto& c : list) {
        if (_configurationTable.count(c->name))
            Log::Warning("An input configuration named " + Quote(c->name) +
                         " already exists in the lookup table");
        else
            _configurationTable.emplace(c->name, c);
    }
    _axesTable.clear();
    for (const auto& c : list) {
        // Skips the same duplicates as the loop above, so both tables describe the same
        // configuration for a name.
        if (_axesTable.count(c->name)) continue;
        AxisMap axes;
        for (const auto& a : c->axes) {
            // Here too the first one wins; the others stay in the configuration, out of reach of
            // name lookups.
            if (axes.count(a->name))
                Log::Warning("Input configuration " + Quote(c->name) + " already contains an axis named " +
                             Quote(a->name));
            else
                axes.emplace(a->name, a);
        }
        _axesTable.emplace(c->name, std::move(axes));
    }

    auto byName = [&](const std::string& name) -> std::shared_ptr<InputConfiguration> {
        if (name.empty()) return nullptr;
        auto it = _configurationTable.find(name);
        return it == _configurationTable.end() ? nullptr : it->second;
    };
    Slot(PlayerID::One) = byName(playerOneDefault);
    // Player one falls back to the first configuration; the other players stay unassigned when
    // their default is empty or unknown.
    if (!Slot(PlayerID::One)) Slot(PlayerID::One) = list.front();
    Slot(PlayerID::Two) = byName(playerTwoDefault);
    Slot(PlayerID::Three) = byName(playerThreeDefault);
    Slot(PlayerID::Four) = byName(playerFourDefault);

    // Prepares the axes of all listed configurations, assigned or not, so a later switch finds
    // their engine names built.
    for (const auto& c : list)
        for (const auto& a : c->axes) a->Initialize();
    engine::Input::ResetInputAxes();
}

void InputManager::Update() {
    for (PlayerID p : kPlayers) {
        const auto& config = Slot(p);
        if (!config) continue;
        // Axes of a configuration that no player holds are not updated, so their smoothed values
        // and analog button states stand still.
        for (const auto& a : config->axes) a->Update();
        if (!RemoteUpdate.Empty()) RemoteUpdate.Raise(p);
    }
    // Scanning needs a configuration for player one; if that goes away during a scan, the scan is
    // stopped.
    if (_scanFlags != ScanFlags::None) {
        if (Slot(PlayerID::One))
            ScanStep();
        else
            StopScan();
    }
}

// Null until Awake has run, which is why callers test the result before using it.
InputManager* InputManager::Instance() { return _instance.Get(); }

std::shared_ptr<InputConfiguration> InputManager::PlayerOneConfiguration() {
    return GetInputConfiguration(PlayerID::One);
}
std::shared_ptr<InputConfiguration> InputManager::PlayerTwoConfiguration() {
    return GetInputConfiguration(PlayerID::Two);
}
std::shared_ptr<InputConfiguration> InputManager::PlayerThreeConfiguration() {
    return GetInputConfiguration(PlayerID::Three);
}
std::shared_ptr<InputConfiguration> InputManager::PlayerFourConfiguration() {
    return GetInputConfiguration(PlayerID::Four);
}
bool InputManager::IsScanning() {
    InputManager* m = Instance();
    return m && m->_scanFlags != ScanFlags::None;
}
// Read by AxisConfiguration::Update to choose between real elapsed time and the engine's delta;
// false without a manager.
bool InputManager::IgnoreTimescale() {
    InputManager* m = Instance();
    return m && m->ignoreTimescale;
}

namespace {
// Also logged when there is no manager or the player has no configuration, since the lookup
// returns null in those cases too.
void MissingAxis(std::string_view name, PlayerID p) {
    Log::Error("An axis named " + Quote(name) +
               " does not exist in the active input configuration for player " + PlayerIDName(p));
}
void MissingButton(std::string_view name, PlayerID p) {
    Log::Error("An button named " + Quote(name) +
               " does not exist in the active input configuration for player " + PlayerIDName(p));
}
}  // namespace

// An unknown name reads as 0 and logs an error on each call, so a misspelt name polled every frame
// fills the log.
float InputManager::GetAxis(std::string_view name, PlayerID p) {
    if (AxisConfiguration* a = GetAxisConfiguration(p, name)) return a->GetAxis();
    MissingAxis(name, p);
    return 0;
}
float InputManager::GetAxisRaw(std::string_view name, PlayerID p) {
    if (AxisConfiguration* a = GetAxisConfiguration(p, name)) return a->GetAxisRaw();
    MissingAxis(name, p);
    return 0;
}
bool InputManager::GetButton(std::string_view name, PlayerID p) {
    if (AxisConfiguration* a = GetAxisConfiguration(p, name)) return a->GetButton();
    MissingButton(name, p);
    return false;
}
bool InputManager::GetButtonDown(std::string_view name, PlayerID p) {
    if (AxisConfiguration* a = GetAxisConfiguration(p, name)) return a->GetButtonDown();
    MissingButton(name, p);
    return false;
}
bool InputManager::GetButtonUp(std::string_view name, PlayerID p) {
    if (AxisConfiguration* a = GetAxisConfiguration(p, name)) return a->GetButtonUp();
    MissingButton(name, p);
    return false;
}

bool InputManager::AnyInput() {
    for (PlayerID p : kPlayers)
        if (AnyInput(p)) return true;
    return false;
}
bool InputManager::AnyInput(PlayerID p) { return AnyInput(GetInputConfiguration(p).get()); }
bool InputManager::AnyInput(std::string_view name) { return AnyInput(GetInputConfiguration(name).get()); }
// Null stands for an unknown name or an unassigned player and counts as no input.
bool InputManager::AnyInput(const InputConfiguration* config) {
    if (!config) return false;
    for (const auto& a : config->axes)
        if (a->AnyInput()) return true;
    return false;
}

// Returns shared ownership, so a configuration the caller holds outlives its deletion from the
// manager.
std::shared_ptr<InputConfiguration> InputManager::GetInputConfiguration(std::string_view name) {
    InputManager* m = Instance();
    if (!m) return nullptr;
    auto it = m->_configurationTable.find(name);
    return it == m->_configurationTable.end() ? nullptr : it->second;
}

std::shared_ptr<InputConfiguration> InputManager::GetInputConfiguration(PlayerID p) {
    InputManager* m = Instance();
    return m && ValidPlayer(p) ? m->Slot(p) : nullptr;
}

// The pointer does not own the axis. It dangles once the axis is deleted and nothing else shares
// it, so look it up again rather than store it.
AxisConfiguration* InputManager::GetAxisConfiguration(std::string_view configName,
                                                      std::string_view axisName) {
    InputManager* m = Instance();
    if (!m) return nullptr;
    auto c = m->_axesTable.find(configName);
    if (c == m->_axesTable.end()) return nullptr;
    auto a = c->second.find(axisName);
    return a == c->second.end() ? nullptr : a->second.get();
}

AxisConfiguration* InputManager::GetAxisConfiguration(PlayerID p, std::string_view axisName) {
    InputManager* m = Instance();
    if (!m || !ValidPlayer(p) || !m->Slot(p)) return nullptr;
    // Goes through the name, so the axis comes from the lookup table and not from the slot's own
    // list.
    return GetAxisConfiguration(m->Slot(p)->name, axisName);
}

// Players are tried from One to Four, and the first one holding the name is returned.
std::optional<PlayerID> InputManager::IsInputConfigurationInUse(std::string_view name) {
    InputManager* m = Instance();
    if (!m) return std::nullopt;
    for (PlayerID p : kPlayers)
        if (m->Slot(p) && m->Slot(p)->name == name) return p;
    return std::nullopt;
}

void InputManager::SetInputConfiguration(const std::string& name, PlayerID p) {
    InputManager* m = Instance();
    if (!m) return;
    // One configuration serves one player at a time. Asking again for the player's current one
    // returns quietly, with no reset and no event.
    if (auto user = IsInputConfigurationInUse(name)) {
        if (*user != p)
            Log::Error("The input configuration named " + Quote(name) + " is already being used by player " +
                       PlayerIDName(*user));
        return;
    }
    auto config = GetInputConfiguration(name);
    if (!config) {
        Log::Error("An input configuration named " + Quote(name) + " does not exist");
        return;
    }
    if (ValidPlayer(p)) m->Slot(p) = config;
    // Clears values left from earlier use, so the player does not start with a half-moved axis;
    // listeners are told after that.
    ResetInputConfiguration(p);
    m->ConfigurationChanged.Raise(p);
}

// Enters the new configuration in the list and both tables, with an empty axis map for CreateAxis
// to fill.
std::shared_ptr<InputConfiguration> InputManager::CreateInputConfiguration(const std::string& name) {
    InputManager* m = Instance();
    if (!m) return nullptr;
    if (m->_configurationTable.count(name)) {
        Log::Error("An input configuration named " + Quote(name) + " already exists");
        return nullptr;
    }
    auto config = std::make_shared<InputConfiguration>(name);
    m->_inputConfigurations->push_back(config);
    m->_configurationTable.emplace(name, config);
    m->_axesTable.emplace(name, AxisMap{});
    return config;
}

bool InputManager::DeleteInputConfiguration(const std::string& name) {
    InputManager* m = Instance();
    // This reference keeps the object alive to the end, so name stays valid even when it refers to
    // the configuration's own name.
    auto config = GetInputConfiguration(name);
    if (!m || !config) return false;
    m->_axesTable.erase(name);
    m->_configurationTable.erase(name);
    std::erase(*m->_inputConfigurations, config);
    // Players who held it are left without a configuration, and ConfigurationChanged is not
    // raised.
    for (auto& slot : m->_playerConfigs)
        if (slot && slot->name == name) slot.reset();
    return true;
}

// The common path of the Create methods. The configuration must exist, the axis name must be new,
// and then the caller's range error, if there is one, is reported. A failure logs one error,
// returns null and adds no axis.
AxisConfiguration* InputManager::CreateAxis(const std::string& configName, const std::string& axisName,
                                            const char* rangeError,
                                            const std::function<void(AxisConfiguration&)>& set) {
    InputManager* m = Instance();
    auto config = GetInputConfiguration(configName);
    if (!m || !config) {
        Log::Error("An input configuration named " + Quote(configName) + " does not exist");
        return nullptr;
    }
    AxisMap& axes = m->_axesTable[configName];
    if (axes.count(axisName)) {
        Log::Error("The input configuration named " + configName +
                   " already contains an axis configuration named " + axisName);
        return nullptr;
    }
    if (rangeError) {
        Log::Error(rangeError);
        return nullptr;
    }
    auto axis = std::make_shared<AxisConfiguration>(axisName);
    // Settings come before Initialize, which builds the engine axis name from type, axis and
    // joystick.
    if (set) set(*axis);
    axis->Initialize();
    // The list drives Update and the table answers queries, so an axis missing from either would
    // stand still or be out of reach.
    config->axes.push_back(axis);
    axes.emplace(axisName, axis);
    return axis.get();
}

AxisConfiguration* InputManager::CreateButton(const std::string& c, const std::string& n, KeyCode primary,
                                              KeyCode secondary) {
    return CreateAxis(c, n, nullptr, [&](AxisConfiguration& a) {
        a.type = InputType::Button;
        a.positive = primary;
        a.altPositive = secondary;
    });
}

AxisConfiguration* InputManager::CreateDigitalAxis(const std::string& c, const std::string& n, KeyCode pos,
                                                   KeyCode neg, float gravity, float sensitivity) {
    return CreateDigitalAxis(c, n, pos, neg, KeyCode::None, KeyCode::None, gravity, sensitivity);
}

AxisConfiguration* InputManager::CreateDigitalAxis(const std::string& c, const std::string& n, KeyCode pos,
                                                   KeyCode neg, KeyCode altPos, KeyCode altNeg, float gravity,
                                                   float sensitivity) {
    // Snap and invert keep their defaults, both off; set them on the returned axis if needed.
    return CreateAxis(c, n, nullptr, [&](AxisConfiguration& a) {
        a.type = InputType::DigitalAxis;
        a.positive = pos;
        a.negative = neg;
        a.altPositive = altPos;
        a.altNegative = altNeg;
        a.gravity = gravity;
        a.sensitivity = sensitivity;
    });
}

AxisConfiguration* InputManager::CreateMouseAxis(const std::string& c, const std::string& n, int axis,
                                                 float sensitivity) {
    // Refuses a bad index, where UpdateRawAxisName would clamp it: 0 to 2 pass, and 3 gives an
    // error and no axis.
    bool bad = axis < 0 || axis >= AxisConfiguration::MaxMouseAxes;
    return CreateAxis(c, n, bad ? "Mouse axis is out of range. Cannot create new mouse axis." : nullptr,
                      [&](AxisConfiguration& a) {
                          a.type = InputType::MouseAxis;
                          a.axis = axis;
                          a.sensitivity = sensitivity;
                      });
}

AxisConfiguration* InputManager::CreateAnalogAxis(const std::string& c, const std::string& n, int joystick,
                                                  int axis, float sensitivity, float deadZone) {
    // The axis is tested first, so with both numbers out of range the message names the axis.
    const char* error = axis < 0 || axis >= AxisConfiguration::MaxJoystickAxes
                            ? "Joystick axis is out of range. Cannot create new analog axis."
                        : joystick < 0 || joystick >= AxisConfiguration::MaxJoysticks
                            ? "Joystick is out of range. Cannot create new analog axis."
                            : nullptr;
    return CreateAxis(c, n, error, [&](AxisConfiguration& a) {
        a.type = InputType::AnalogAxis;
        a.axis = axis;
        a.joystick = joystick;
        a.deadZone = deadZone;
        a.sensitivity = sensitivity;
    });
}

// Starts at 0 and moves when SetRemoteAxisValue is called; GetAxis does not read the engine for
// it.
AxisConfiguration* InputManager::CreateRemoteAxis(const std::string& c, const std::string& n) {
    return CreateAxis(c, n, nullptr, [](AxisConfiguration& a) { a.type = InputType::RemoteAxis; });
}

AxisConfiguration* InputManager::CreateRemoteButton(const std::string& c, const std::string& n) {
    return CreateAxis(c, n, nullptr, [](AxisConfiguration& a) { a.type = InputType::RemoteButton; });
}

AxisConfiguration* InputManager::CreateAnalogButton(const std::string& c, const std::string& n, int joystick,
                                                    int axis) {
    const char* error = axis < 0 || axis >= AxisConfiguration::MaxJoystickAxes
                            ? "Joystick axis is out of range. Cannot create new analog button."
                        : joystick < 0 || joystick >= AxisConfiguration::MaxJoysticks
                            ? "Joystick is out of range. Cannot create new analog button."
                            : nullptr;
    return CreateAxis(c, n, error, [&](AxisConfiguration& a) {
        a.type = InputType::AnalogButton;
        a.axis = axis;
        a.joystick = joystick;
    });
}

// Gives a Button without keys, already listed under its name. A caller that changes the binding
// should call Initialize again, as CloneControllerConfiguration does.
AxisConfiguration* InputManager::CreateEmptyAxis(const std::string& c, const std::string& n) {
    return CreateAxis(c, n, nullptr, nullptr);
}

bool InputManager::DeleteAxisConfiguration(const std::string& configName, const std::string& axisName) {
    InputManager* m = Instance();
    auto config = GetInputConfiguration(configName);
    AxisConfiguration* axis = GetAxisConfiguration(configName, axisName);
    if (!m || !config || !axis) return false;
    // The configuration's list still holds the axis after this, so the pointer compared below
    // stays valid.
    m->_axesTable[configName].erase(axisName);
    std::erase_if(config->axes, [axis](const auto& a) { return a.get() == axis; });
    return true;
}

void InputManager::ResetInputConfiguration(PlayerID p) {
    auto config = GetInputConfiguration(p);
    if (!config) return;
    for (const auto& a : config->axes) a->Reset();
}

// Repeats the start-up assignment, so choices made through SetInputConfiguration give way to the
// defaults.
void InputManager::Reinitialize() {
    if (InputManager* m = Instance()) m->Initialize();
}

// Changes nothing itself; it passes the name to the listeners of ConfigurationDirty.
void InputManager::SetConfigurationDirty(const std::string& name) {
    if (InputManager* m = Instance()) m->ConfigurationDirty.Raise(name);
}

void InputManager::SetRemoteAxisValue(const std::string& configName, const std::string& axisName,
                                      float value) {
    // An axis that exists but has another type is dealt with by the axis itself, which logs a
    // warning and keeps its value.
    if (AxisConfiguration* a = GetAxisConfiguration(configName, axisName))
        a->SetRemoteAxisValue(value);
    else
        Log::Error("An axis named " + Quote(axisName) + " does not exist in the input configuration named " +
                   Quote(configName));
}

void InputManager::SetRemoteButtonValue(const std::string& configName, const std::string& buttonName,
                                        bool down, bool justChanged) {
    if (AxisConfiguration* a = GetAxisConfiguration(configName, buttonName))
        a->SetRemoteButtonValue(down, justChanged);
    else
        Log::Error("A remote button named " + Quote(buttonName) +
                   " does not exist in the input configuration named " + Quote(configName));
}

// Shorthand for the configuration player one holds at the moment of the call.
void InputManager::SetRemoteAxisValue(const std::string& axisName, float value) {
    auto config = PlayerOneConfiguration();
    SetRemoteAxisValue(config ? config->name : std::string(), axisName, value);
}

void InputManager::SetRemoteButtonValue(const std::string& buttonName, bool down, bool justChanged) {
    auto config = PlayerOneConfiguration();
    SetRemoteButtonValue(config ? config->name : std::string(), buttonName, down, justChanged);
}

}  // namespace Korvane
