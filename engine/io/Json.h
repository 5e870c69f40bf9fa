// JSON helpers for outside input: strict typed reads that report a wrong type instead of
// throwing, and writes that keep floats and date-times short and exact on the way back.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/DateTime.h"

namespace engine {

// A record type that reads and writes itself as a JSON object.
template <class T>
concept JsonRecord = requires(const T& t, T& m, const nlohmann::json& j) {
    { t.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    { T::FromJson(j, m) } -> std::same_as<bool>;
};

class Json {
public:
    // The deepest nesting of arrays and objects that outside input may have.
    static constexpr size_t kMaxDepth = 64;
    // Nothing (and `error` filled) for text that is not JSON or is nested deeper than kMaxDepth.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // How deep arrays and objects nest in the text (strings skipped), without parsing it.
    static size_t Depth(std::string_view text);

    // Value reads: false, `out` untouched, when the value has the wrong type or does not fit the
    // type (a float beyond float range is refused, not read as infinity).
    static bool Get(const nlohmann::json& v, int& out);
    static bool Get(const nlohmann::json& v, int64_t& out);
    static bool Get(const nlohmann::json& v, float& out);
    static bool Get(const nlohmann::json& v, double& out);
    static bool Get(const nlohmann::json& v, bool& out);
    static bool Get(const nlohmann::json& v, std::string& out);  // null reads as ""
    static bool Get(const nlohmann::json& v, DateTime& out);
    template <JsonRecord T>
    static bool Get(const nlohmann::json& v, T& out) {
        if (v.is_null()) {
            out = T{};
            return true;
        }
        return v.is_object() && T::FromJson(v, out);
    }
    // A list; null reads as empty.
    template <class T>
    static bool Get(const nlohmann::json& v, std::vector<T>& out) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        if (!v.is_array()) return false;
        std::vector<T> tmp(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!Get(v[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }
    // A member: a missing key leaves `out` as it is and succeeds; a wrong type fails.
    template <class T>
    static bool Field(const nlohmann::json& obj, const char* key, T& out) {
        auto it = obj.find(key);
        return it == obj.end() || Get(*it, out);
    }

    // Value writes.
    static nlohmann::ordered_json Put(int v) { return v; }
    static nlohmann::ordered_json Put(int64_t v) { return v; }
    static nlohmann::ordered_json Put(bool v) { return v; }
    // A number that is not finite is written as the nearest finite one (NaN as 0): never null.
    static nlohmann::ordered_json Put(double v);
    // The shortest decimal text that reads back to the same float (0.1f is written 0.1).
    static nlohmann::ordered_json Put(float v);
    static nlohmann::ordered_json Put(const std::string& v) { return v; }
    static nlohmann::ordered_json Put(const DateTime& v) { return v.ToIso(); }
    template <JsonRecord T>
    static nlohmann::ordered_json Put(const T& v) {
        return v.ToJson();
    }
    template <class T>
    static nlohmann::ordered_json Put(const std::vector<T>& list) {
        auto arr = nlohmann::ordered_json::array();
        for (const auto& e : list) arr.push_back(Put(e));
        return arr;
    }

    // A whole text as one record; nothing, with the reason in `error`, when it is not JSON, not
    // an object or not the record.
    template <JsonRecord T>
    static std::optional<T> ParseRecord(std::string_view text, std::string* error = nullptr) {
        std::string why;
        auto j = Parse(text, &why);
        T out{};
        if (!j || !j->is_object() || !T::FromJson(*j, out)) {
            if (error) *error = why.empty() ? "not a record" : "not a record (" + why + ")";
            return std::nullopt;
        }
        return out;
    }
};

}  // namespace engine
