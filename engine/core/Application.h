// Application facts: the persistent data folder, the settings file, frame rate, quit, headless.
#pragma once
#include <string>

namespace engine {

class Application {
public:
    // The game's XDG data folder unless `--data-dir` or BARRICADE_DATA_DIR says otherwise.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // Settings: assets/config/settings.json, overridden key by key by a user file or `--settings`.
    // Values are read by dotted key ("sdk.ads.videoLength"); a missing key or one of another type
    // gives the fallback.
    static void LoadSettings(const std::string& overrideFile = "");
    static std::string SettingString(const std::string& dottedKey, const std::string& fallback = "");
    static double SettingNumber(const std::string& dottedKey, double fallback = 0);
    static bool SettingBool(const std::string& dottedKey, bool fallback = false);
    static void SetSetting(const std::string& dottedKey, const std::string& value);
    static void SetSetting(const std::string& dottedKey, const char* value);
    static void SetSetting(const std::string& dottedKey, double value);
    static void SetSetting(const std::string& dottedKey, bool value);

    static std::string AssetsDir();
    static std::string GeneratedDir();
    static void SetAssetsDir(const std::string& dir);
    static void SetGeneratedDir(const std::string& dir);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool Headless();
    static void SetHeadless(bool on);
    static void Quit();
    // Stops with an exit code; the runner prints `reason` to standard error even with the log off.
    static void Quit(int exitCode, const std::string& reason);
    static int ExitCode();
    static const std::string& QuitReason();
    static bool QuitRequested();
    static void ClearQuit();
    static std::string Version();
    // Folders, settings, frame rate, headless flag and quit request back to their start values.
    static void Reset();
};

}  // namespace engine
