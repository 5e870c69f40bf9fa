#include "foundation/LevelData.h"

#include <cctype>

#include "engine/io/Json.h"

namespace Class {
namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A member matched without regard to case: a missing one leaves `out` as it is, a wrong type fails.
template <class T>
bool Member(const nlohmann::json& obj, std::string_view name, T& out) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (SameIgnoringCase(it.key(), name)) return engine::Json::Get(it.value(), out);
    return true;
}
}  // namespace

nlohmann::ordered_json waveData::ToJson() const {
    return {{"wave", wave}, {"zombiesIdList", engine::Json::Put(zombiesIdList)}};
}
bool waveData::FromJson(const nlohmann::json& j, waveData& out) {
    return Member(j, "wave", out.wave) && Member(j, "zombiesIdList", out.zombiesIdList);
}

nlohmann::ordered_json ListLevelData::ToJson() const {
    return {{"Level", Level}, {"waveDatas", engine::Json::Put(waveDatas)}};
}
bool ListLevelData::FromJson(const nlohmann::json& j, ListLevelData& out) {
    return Member(j, "Level", out.Level) && Member(j, "waveDatas", out.waveDatas);
}

nlohmann::ordered_json LevelData::ToJson() const {
    return {{"listLevelDatas", engine::Json::Put(listLevelDatas)}};
}
bool LevelData::FromJson(const nlohmann::json& j, LevelData& out) {
    return Member(j, "listLevelDatas", out.listLevelDatas);
}

const ListLevelData* LevelData::Find(int level) const {
    for (const auto& l : listLevelDatas)
        if (l.Level == level) return &l;
    return nullptr;
}

std::string LevelData::ToText() const { return ToJson().dump() + "\n"; }

bool LevelData::FromText(std::string_view text, LevelData& out, std::string* error) {
    auto json = engine::Json::Parse(text, error);
    if (!json) return false;
    LevelData parsed;
    if (!json->is_object() || !FromJson(*json, parsed)) {
        if (error) *error = "not a level wave table";
        return false;
    }
    out = std::move(parsed);
    return true;
}
}  // namespace Class
