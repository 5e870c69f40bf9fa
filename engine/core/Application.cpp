/*
 * Holds the process-wide state in one static object and builds the settings in layers: the JSON
 * file under the assets folder first, then a user or override file merged over it. The first read
 * or write of a setting loads them if nothing has yet; lookups then walk the merged tree by dotted
 * key, and writes change that tree in memory, not the files. Parsed files are cached outside the
 * state, so reloading after a reset does not parse unchanged text again.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct AppState {
    std::string dataPath;
    nlohmann::json settings = nlohmann::json::object();
    bool settingsLoaded = false;
    std::string assetsDir = BARRICADE_ASSETS_DIR;
    std::string generatedDir = BARRICADE_GENERATED_DIR;
    int targetFps = 60;
    bool headless = false;
    bool quit = false;
    int exitCode = 0;
    std::string quitReason;
};
AppState& A() {
    static AppState a;
    return a;
}

std::string DefaultDataPath() {
    // A variable set to the empty string counts as unset. This one names the folder itself, while
    // XDG_DATA_HOME=/d gives /d/barricade.
    if (const char* env = std::getenv("BARRICADE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/barricade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/barricade";
    return "./barricade-data";
}

// Objects merge key by key; anything else, arrays and null included, replaces the base value
// whole. Merging {"a":{"y":3}} over {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}. Recursion goes
// as deep as the file nests, which ReadJsonFile bounds.
void MergeInto(nlohmann::json& base, const nlohmann::json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->is_object() && base.contains(it.key()) && base[it.key()].is_object())
            MergeInto(base[it.key()], *it);
        else
            base[it.key()] = *it;
    }
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file comes back as an empty string, not nullopt: copying no characters sets the
    // fail bit on `bytes`, not the bad bit on `in`. The parser then rejects the text and the error
    // is logged.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out) {
    // Settings are read again after every reset; a file whose bytes are unchanged is not parsed
    // again. Only texts that parsed are kept, so a bad file is reported on every read.
    static std::mutex mutex;
    static std::map<std::string, std::pair<std::string, nlohmann::json>> parsed;
    auto bytes = ReadBytes(path);
    if (!bytes) return false;
    {
        std::lock_guard lock(mutex);
        if (auto it = parsed.find(path); it != parsed.end() && it->second.first == *bytes) {
            out = it->second.second;
            return true;
        }
    }
    // The merge walks the tree recursively: a file nested without bound would overflow the stack.
    constexpr int kMaxDepth = 64;
    auto bound = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        out = nlohmann::json::parse(*bytes, bound);
    } catch (const std::exception& ex) {
        Log::Error("settings file " + path + " is not valid JSON: " + ex.what());
        return false;
    }
    if (!out.is_object()) return false;
    std::lock_guard lock(mutex);
    parsed[path] = {std::move(*bytes), out};
    return true;
}

// Never returns an empty list, so Set may call back() on it. For "a.bc" the first pass finds the
// dot at 1 and takes "a", the second starts at 2, finds none and takes "bc". An empty key gives
// one empty part.
std::vector<std::string> SplitKey(const std::string& dotted) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = dotted.find('.', start);
        parts.push_back(dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

const nlohmann::json& Settings() {
    if (!A().settingsLoaded) Application::LoadSettings();
    return A().settings;
}

// The pointer leads into the live settings tree, so use it before anything writes, reloads or
// resets them.
const nlohmann::json* Lookup(const std::string& dotted) {
    const nlohmann::json* cur = &Settings();
    for (const std::string& key : SplitKey(dotted)) {
        if (!cur->is_object() || !cur->contains(key)) return nullptr;
        cur = &(*cur)[key];
    }
    return cur;
}

void Set(const std::string& dotted, const nlohmann::json& value) {
    // Loads the files first; otherwise the first later read would load them and discard the value
    // written here.
    Settings();
    nlohmann::json* cur = &A().settings;
    auto keys = SplitKey(dotted);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // A missing key or a plain value on the way becomes an object: with {"a":5}, setting "a.b"
        // to 1 leaves {"a":{"b":1}} and the 5 is gone.
        if (!(*cur)[keys[i]].is_object()) (*cur)[keys[i]] = nlohmann::json::object();
        cur = &(*cur)[keys[i]];
    }
    (*cur)[keys.back()] = value;
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    if (A().dataPath.empty()) A().dataPath = DefaultDataPath();
    return A().dataPath;
}
void Application::SetPersistentDataPath(const std::string& path) { A().dataPath = path; }

void Application::LoadSettings(const std::string& overrideFile) {
    AppState& a = A();
    // Marked before reading, so missing or bad files are not tried again on every lookup.
    a.settingsLoaded = true;
    a.settings = nlohmann::json::object();
    nlohmann::json base;
    if (ReadJsonFile(a.assetsDir + "/config/settings.json", base)) a.settings = base;
    nlohmann::json user;
    std::string userFile = overrideFile;
    // An override file takes the place of the user's own file; the two are not stacked. When
    // XDG_CONFIG_HOME is set, HOME is not consulted, even if no file exists there.
    if (userFile.empty()) {
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
            userFile = std::string(xdg) + "/barricade/settings.json";
        else if (const char* home = std::getenv("HOME"); home && *home)
            userFile = std::string(home) + "/.config/barricade/settings.json";
    }
    // Having no user file is normal and passes silently; a file the caller named is reported when
    // missing.
    if (!userFile.empty() && fs::exists(userFile)) {
        if (ReadJsonFile(userFile, user))
            MergeInto(a.settings, user);
        else if (!overrideFile.empty())
            Log::Error("settings file could not be read: " + userFile);
    } else if (!overrideFile.empty()) {
        Log::Error("settings file not found: " + overrideFile);
    }
}

std::string Application::SettingString(const std::string& key, const std::string& fallback) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Application::SettingNumber(const std::string& key, double fallback) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Application::SettingBool(const std::string& key, bool fallback) {
    const nlohmann::json* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Application::SetSetting(const std::string& key, const std::string& value) { Set(key, value); }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and beats the one to std::string.
void Application::SetSetting(const std::string& key, const char* value) { Set(key, std::string(value)); }
void Application::SetSetting(const std::string& key, double value) { Set(key, value); }
void Application::SetSetting(const std::string& key, bool value) { Set(key, value); }

// Also drops values set in memory and any override file: the next lookup loads the settings afresh
// from the default locations.
void Application::Reset() { A() = AppState(); }

std::string Application::AssetsDir() { return A().assetsDir; }
std::string Application::GeneratedDir() { return A().generatedDir; }
void Application::SetAssetsDir(const std::string& dir) { A().assetsDir = dir; }
void Application::SetGeneratedDir(const std::string& dir) { A().generatedDir = dir; }
int Application::TargetFrameRate() { return A().targetFps; }
void Application::SetTargetFrameRate(int fps) { A().targetFps = fps; }
bool Application::Headless() { return A().headless; }
void Application::SetHeadless(bool on) { A().headless = on; }
// Leaves the exit code and reason alone, so a plain quit after Quit(3, "x") still exits with 3.
void Application::Quit() { A().quit = true; }
void Application::Quit(int exitCode, const std::string& reason) {
    A().quit = true;
    A().exitCode = exitCode;
    A().quitReason = reason;
}
int Application::ExitCode() { return A().exitCode; }
const std::string& Application::QuitReason() { return A().quitReason; }
bool Application::QuitRequested() { return A().quit; }
void Application::ClearQuit() {
    A().quit = false;
    A().exitCode = 0;
    A().quitReason.clear();
}
std::string Application::Version() { return "1.0.0"; }

}  // namespace engine
