// EventLog: what the service stand-ins send, one JSON object a line, appended to
// <data folder>/sdk/<name>.jsonl, so that a run can be checked afterwards.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class EventLog {
public:
    static std::string PathOf(const std::string& name);
    static void Append(const std::string& name, const nlohmann::ordered_json& entry);
    // Every line of the log, parsed; lines that are not JSON are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::string& name);
};

}  // namespace engine
