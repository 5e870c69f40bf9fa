/*
 * Writes the app start and each tracked event to an event log as timestamped entries, straight
 * away and without keeping state between calls.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Application.h"
#include "engine/io/DateTime.h"
#include "engine/sdk/EventLog.h"

namespace engine {

void Attribution::Start() {
    EventLog::Append("attribution", {{"time", DateTime::Now().ToIso()},
                                     {"start", Application::SettingString("sdk.attribution.appToken")}});
}

void Attribution::TrackEvent(const AttributionEvent& event) {
    auto params = nlohmann::ordered_json::array();
    // Pairs are stored as two-element arrays so that order and repeated keys survive: a=1 then a=2
    // gives [["a","1"],["a","2"]].
    for (const auto& [k, v] : event.parameters) params.push_back({k, v});
    EventLog::Append("attribution",
                     {{"time", DateTime::Now().ToIso()}, {"token", event.token}, {"parameters", params}});
}

}  // namespace engine
