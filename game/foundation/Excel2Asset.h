// The table tool of the authoring project. Its one working step runs the level wave generator;
// the others are kept as the tool's shape and do nothing, or write only inside a fixed folder.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "foundation/GameDB.h"

class Excel2Asset {
public:
    // The data folder cut just after its last "/": the authoring project's root.
    static std::string AssetsRootPath();
    static constexpr const char* SCRIPT_PATH = "/Scripts/System/Database/";
    static constexpr const char* SCRIPT_ENUM_PATH = "/Scripts/System/Database/Enum/";
    static constexpr const char* SCRIPT_DATA_PATH = "/Scripts/System/Database/Data/";
    static constexpr const char* DATA_PATH = "AssetsBundle/";
    static constexpr const char* assetsPath = "AssetsBundle/GameDB";
    static constexpr const char* abPath = "AssetsBundle/DataAB";

    // Runs the level wave generator on the loaded tables and writes the file at outputPath.
    static bool ParseData(const std::string& outputPath, std::string* error = nullptr);
    static void ParseEnum() {}
    static void LoadExcel() {}
    static void WriteAssetsBundle(GameDB& db) {}
    // Fills db's members by name; GameDB has none, so nothing is parsed or built.
    static void ParseGameData(GameDB& db, const std::map<std::string, std::string>& table,
                              const std::vector<std::vector<std::string>>& strTable) {}
    // Writes a generated source file into the data folder's SCRIPT_ENUM_PATH. The name must be a
    // plain file name; false when it is not or the write fails.
    static bool WriteFile(const std::string& fileName, const std::string& content);
};
