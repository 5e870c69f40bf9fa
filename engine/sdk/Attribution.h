// Attribution: the local stand-in for the attribution service's SDK. Events carry a token and
// key/value callback parameters; tracking one appends it to the "attribution" event log.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AttributionEvent {
    explicit AttributionEvent(std::string token) : token(std::move(token)) {}
    void AddCallbackParameter(const std::string& key, const std::string& value) {
        parameters.emplace_back(key, value);
    }
    std::string token;
    std::vector<std::pair<std::string, std::string>> parameters;  // in the order added; keys may repeat
};

class Attribution {
public:
    // The app token setting "sdk.attribution.appToken".
    static void Start();
    static void TrackEvent(const AttributionEvent& event);
};

}  // namespace engine
