// AttributionEventManager: sends the game's named events, with string parameters, to the
// attribution service under the token that the EventData table gives each name.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MonoSingleton.h"

class AttributionEventManager : public MonoSingleton<AttributionEventManager> {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    void SendEvent(const std::string& name, const Pairs& parameters);
    void EventNoPram(const std::string& name);

private:
    // The token of the name's first row; nothing, logged, when the table has no row for it.
    static std::optional<std::string> TokenOf(const std::string& name);
};
