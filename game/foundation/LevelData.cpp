#include "foundation/LevelData.h"

#include <cctype>
#include <cstdint>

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

// The file as this game writes it (any spacing): exactly these member names, whole numbers in
// range, no nulls. Such text reads the same by either path (a member named twice: the later one
// counts), and this one skips building the document; anything else (other members, other letter
// case, nulls, floats, faults) returns false and goes the general way, which alone reports errors.
class PlainReader {
public:
    explicit PlainReader(std::string_view text) : s_(text) {}

    bool Read(LevelData& out) {
        if (!Object([&](std::string_view key) {
                return key == "listLevelDatas" &&
                       List(out.listLevelDatas, [&](ListLevelData& level) { return Level(level); });
            }))
            return false;
        Space();
        return at_ == s_.size();
    }

private:
    bool Level(ListLevelData& level) {
        return Object([&](std::string_view key) {
            if (key == "Level") return Int(level.Level);
            if (key == "waveDatas") return List(level.waveDatas, [&](waveData& w) { return Wave(w); });
            return false;
        });
    }
    bool Wave(waveData& wave) {
        return Object([&](std::string_view key) {
            if (key == "wave") return Int(wave.wave);
            if (key == "zombiesIdList")
                return List(wave.zombiesIdList, [&](std::int32_t& id) { return Int(id); });
            return false;
        });
    }

    void Space() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
            ++at_;
    }
    bool Take(char c) {
        Space();
        if (at_ >= s_.size() || s_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Members in any order; `member` reads the value after the colon.
    template <class Member>
    bool Object(Member&& member) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string_view key;
            if (!Key(key) || !Take(':') || !member(key)) return false;
        } while (Take(','));
        return Take('}');
    }
    template <class T, class Element>
    bool List(std::vector<T>& out, Element&& element) {
        if (!Take('[')) return false;
        out.clear();
        if (Take(']')) return true;
        do {
            out.emplace_back();
            if (!element(out.back())) return false;
        } while (Take(','));
        return Take(']');
    }
    // Only names without escapes: the names this reader knows have none.
    bool Key(std::string_view& key) {
        if (!Take('"')) return false;
        const size_t start = at_;
        while (at_ < s_.size() && s_[at_] != '"') {
            if (s_[at_] == '\\' || static_cast<unsigned char>(s_[at_]) < 0x20) return false;
            ++at_;
        }
        if (at_ >= s_.size()) return false;
        key = s_.substr(start, at_ - start);
        ++at_;
        return true;
    }
    // "0" or a minus and digits without a leading zero, within range; no fraction or exponent.
    bool Int(std::int32_t& out) {
        Space();
        bool negative = at_ < s_.size() && s_[at_] == '-';
        if (negative) ++at_;
        const size_t start = at_;
        std::int64_t value = 0;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
            value = value * 10 + (s_[at_] - '0');
            if (value > INT32_MAX + std::int64_t{1}) return false;
            ++at_;
        }
        const size_t digits = at_ - start;
        if (digits == 0 || (digits > 1 && s_[start] == '0') || (negative && value == 0)) return false;
        if (at_ < s_.size() && (s_[at_] == '.' || s_[at_] == 'e' || s_[at_] == 'E')) return false;
        if (negative) value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }

    std::string_view s_;
    size_t at_ = 0;
};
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
    if (LevelData plain; PlainReader(text).Read(plain)) {
        out = std::move(plain);
        return true;
    }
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
