// Records of the level wave file "AssetsBundle/zombies": per level its waves, per wave the
// zombie ids in release order. Read by member name without regard to letter case; written
// compactly in member order.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Class {

class waveData {
public:
    std::int32_t wave = 0;                    // index within the level, from 0
    std::vector<std::int32_t> zombiesIdList;  // ZombiesData ids; may repeat

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, waveData& out);
};

class ListLevelData {
public:
    std::int32_t Level = 0;  // the level number, from 1
    std::vector<waveData> waveDatas;

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, ListLevelData& out);
};

class LevelData {
public:
    std::vector<ListLevelData> listLevelDatas;

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, LevelData& out);
    // The first level object of that number, or nullptr.
    const ListLevelData* Find(int level) const;

    // The file's text: compact JSON and one line end.
    std::string ToText() const;
    // Nothing (with `error` filled) for text that is not JSON of this shape.
    static bool FromText(std::string_view text, LevelData& out, std::string* error = nullptr);
};

// A wrapper of level tables; nothing reads it.
class Level {
public:
    std::vector<LevelData> levelDatas;
};

}  // namespace Class
