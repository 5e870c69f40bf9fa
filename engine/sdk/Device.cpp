/*
 * Answers questions about the device from settings, looked up on each call with built-in
 * fallbacks, and records what the game asks the device to do. Most calls answer at once.
 * Advertising id requests are queued instead and answered together in BeginFrame.
 */
#include "engine/sdk/Device.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/DateTime.h"
#include "engine/sdk/EventLog.h"

namespace engine {
namespace {
std::string Fact(const char* key, const char* fallback) {
    return Application::SettingString(std::string("sdk.device.") + key, fallback);
}
bool BoolFact(const char* key, bool fallback) {
    return Application::SettingBool(std::string("sdk.device.") + key, fallback);
}
}  // namespace

std::string Device::AdvertisingId() const {
    return Fact("advertisingId", "00000000-0000-0000-0000-000000000000");
}
void Device::RequestAdvertisingId(AdvertisingIdAnswer onAnswer) {
    idRequests_.push_back(std::move(onAnswer));
}

void Device::BeginFrame() {
    if (idRequests_.empty()) return;
    // Takes the batch out before any answer runs, so a handler that asks again joins the emptied
    // queue and is served next frame.
    auto requests = std::move(idRequests_);
    idRequests_.clear();
    std::string error = Fact("advertisingIdError", "");
    // An error text suppresses the id. Both are read once, so every request in the batch gets the
    // same result.
    std::string id = error.empty() ? AdvertisingId() : "";
    bool tracking = BoolFact("trackingEnabled", true);
    for (auto& answer : requests) {
        EventLog::Append("device", {{"time", DateTime::Now().ToIso()},
                                    {"advertisingId", id},
                                    {"trackingEnabled", tracking},
                                    {"error", error}});
        // A request without a handler is still logged.
        if (answer) answer(id, tracking, error);
    }
}

std::string Device::DeviceId() const { return Fact("deviceId", "local-device"); }
std::string Device::AppVersion() const { return Application::Version(); }
std::string Device::PackageName() const { return Fact("packageName", "com.example.barricade"); }
std::string Device::SystemLanguage() const { return Fact("language", "English"); }

bool Device::InternetReachable() const { return BoolFact("online", true); }

// Any value other than exactly "no" counts as having a vibrator.
bool Device::HasVibrator() const { return Fact("vibrator", "yes") != "no"; }

// The count grows with each call, but only the latest pattern is kept.
void Device::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    ++vibrations_;
    lastPattern_ = pattern;
}

void Device::OpenUrl(const std::string& url) {
    urls_.push_back(url);
    Log::Info("open url: " + url);
    EventLog::Append("device", {{"time", DateTime::Now().ToIso()}, {"openUrl", url}});
}

}  // namespace engine
