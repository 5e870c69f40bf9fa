// Device: the local stand-in for the phone's facts and services: ids, version, network
// reachability, language, opening a URL and the vibrator. Facts come from the settings
// ("sdk.device.*"); what the game asks of the device is counted and logged.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Device : public Service {
public:
    static Device& Get() { return World::Get().GetService<Device>(); }

    std::string AdvertisingId() const;
    // The platform's asynchronous form: the answer (id, tracking-enabled flag, error text) comes
    // in the next frame. "sdk.device.advertisingIdError" makes it fail with that text and no id;
    // "sdk.device.trackingEnabled" false clears the flag.
    using AdvertisingIdAnswer =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    void RequestAdvertisingId(AdvertisingIdAnswer onAnswer);
    void BeginFrame() override;
    std::string DeviceId() const;
    std::string AppVersion() const;
    std::string PackageName() const;
    bool InternetReachable() const;
    std::string SystemLanguage() const;  // "English", "Chinese", ...

    bool HasVibrator() const;
    // pattern: off/on durations in ms; repeat −1 plays it once.
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    int VibrateCount() const { return vibrations_; }
    const std::vector<int64_t>& LastPattern() const { return lastPattern_; }

    void OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return urls_; }

private:
    std::vector<AdvertisingIdAnswer> idRequests_;
    int vibrations_ = 0;
    std::vector<int64_t> lastPattern_;
    std::vector<std::string> urls_;
};

}  // namespace engine
