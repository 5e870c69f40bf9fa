/*
 * Stores entries as one line of JSON each in a file per log name, and reads them back. The file is
 * opened anew for each call, so no stream is shared.
 */
#include "engine/sdk/EventLog.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace engine {

std::string EventLog::PathOf(const std::string& name) {
    return Application::PersistentDataPath() + "/sdk/" + name + ".jsonl";
}

void EventLog::Append(const std::string& name, const nlohmann::ordered_json& entry) {
    Files::CreateDirectories(Application::PersistentDataPath() + "/sdk");
    std::ofstream out(PathOf(name), std::ios::app | std::ios::binary);
    // Indent -1 keeps the entry on one line, as ReadAll needs; invalid UTF-8 is replaced, where
    // the default would throw.
    out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Warning("could not append to " + PathOf(name));
}

// A log that cannot be opened gives an empty list.
std::vector<nlohmann::json> EventLog::ReadAll(const std::string& name) {
    std::vector<nlohmann::json> out;
    std::ifstream in(PathOf(name), std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (auto j = Json::Parse(line)) out.push_back(std::move(*j));
    return out;
}

}  // namespace engine
