/*
 * Records activations, app events and revenue in an event log as they are called, whether or not
 * initialisation has finished. Only initialisation is delayed: Init stores the callback and
 * BeginFrame completes it.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/io/DateTime.h"
#include "engine/sdk/EventLog.h"

namespace engine {

// A second call before the next frame replaces the first callback, which then never runs.
void SocialSdk::Init(std::function<void()> onInitComplete) {
    onInit_ = std::move(onInitComplete);
    initPending_ = true;
}

void SocialSdk::BeginFrame() {
    if (!initPending_) return;
    initPending_ = false;
    initialized_ = true;
    EventLog::Append("social", {{"time", DateTime::Now().ToIso()}, {"init", true}});
    // The pending flag is cleared and the callback moved out first, so a handler may call Init
    // again and have that request completed next frame.
    if (auto done = std::move(onInit_)) done();
}

void SocialSdk::ActivateApp() {
    EventLog::Append("social", {{"time", DateTime::Now().ToIso()}, {"activate", true}});
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json e = {{"time", DateTime::Now().ToIso()}, {"event", name}};
    // Without a value the key is left out, which keeps it distinct from a value of 0.
    if (valueToSum) e["value"] = *valueToSum;
    e["parameters"] = parameters;
    EventLog::Append("social", e);
}

void SocialSdk::LogRevenue(double amount, const std::string& currency,
                           const std::map<std::string, std::string>& parameters) {
    EventLog::Append("social", {{"time", DateTime::Now().ToIso()},
                                {"revenue", amount},
                                {"currency", currency},
                                {"parameters", parameters}});
}

}  // namespace engine
