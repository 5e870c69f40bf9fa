// Save files written and read through the real save tool, as JSON records.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/SaveData.h"
#include "support/RunExe.h"

inline std::string SaveTool() { return "'" + std::string(BARRICADE_BINARY_DIR) + "/savetool'"; }

// Writes the default record with `fields` over it to the save file `save`; the tool's JSON input
// is left at `json`. False when the tool fails.
inline bool EncodeSave(const nlohmann::json& fields, const std::filesystem::path& json,
                       const std::string& save) {
    nlohmann::json record = nlohmann::json::parse(SaveData::GetDefaultSaveData().ToJson().dump());
    record.update(fields);
    std::ofstream(json) << record.dump();
    int code = -1;
    RunCommand(SaveTool() + " encode '" + json.string() + "' '" + save + "'", &code);
    return code == 0;
}

// The save file `save` as JSON (discarded, when the tool could not read it).
inline nlohmann::json DecodeSave(const std::string& save) {
    return nlohmann::json::parse(RunCommand(SaveTool() + " decode '" + save + "'"), nullptr, false);
}
