/*
 * Sends named events to the attribution service. Both senders first turn the name into a token
 * through the EventData table and return without sending when there is none, so a new event needs
 * a table row before it can be tracked.
 */
#include "services/AttributionEventManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Attribution.h"
#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::optional<std::string> AttributionEventManager::TokenOf(const std::string& name) {
    auto row = TableLookup::First(MyGame::Instance()->eventDatas,
                                  [&](const EventData& e) { return e.EventName == name; });
    if (!row) {
        // Every name in use needs a row; a missing one drops the event instead of failing.
        engine::Log::Error("attribution event " + name + " has no EventData row; not sent");
        return std::nullopt;
    }
    return row->ToKen;
}

void AttributionEventManager::SendEvent(const std::string& name, const Pairs& parameters) {
    auto token = TokenOf(name);
    if (!token) return;
    engine::AttributionEvent event(*token);
    // Parameters are logged and attached in the order given, after the token is known, so a
    // dropped event logs none of them.
    for (const auto& [key, value] : parameters) {
        engine::Log::Info(key + "   " + value);
        event.AddCallbackParameter(key, value);
    }
    engine::Attribution::TrackEvent(event);
}

void AttributionEventManager::EventNoPram(const std::string& name) {
    // Logged before the lookup, so the name appears even when the event is dropped.
    engine::Log::Info(name);
    auto token = TokenOf(name);
    if (!token) return;
    engine::Attribution::TrackEvent(engine::AttributionEvent(*token));
}
