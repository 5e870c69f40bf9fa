/*
 * Converts between JSON and typed C++ values without throwing. Text is measured for nesting before
 * it is parsed, and each typed read tests type and range before it assigns. The narrow reads go
 * through the wide ones, int through int64_t and float through double, and add their own range
 * test. The number writes swap NaN and infinities for finite values.
 */
#include "engine/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// One pass that counts brackets and remembers the highest count: [{"a":[1]}] gives 3, "[[" inside
// quotes gives 0. Bracket kinds are not matched; that is left to the parser.
size_t Json::Depth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is not counted, or the unsigned counter would
            // wrap.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> Json::Parse(std::string_view text, std::string* error) {
    // Deep nesting is refused before parsing: recursive walks over the result (merges, dumps,
    // record reads) would run out of stack.
    if (Depth(text) > kMaxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

bool Json::Get(const nlohmann::json& v, int64_t& out) {
    if (v.is_number_integer()) {
        // A larger unsigned value would turn negative in the conversion below.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        // A writer that prints whole numbers as floats ("3.0") still means an integer.
        double d = v.get<double>();
        // 3.5 fails the first test, and so does NaN, which differs from itself. The bounds lie
        // just inside the int64_t range (about 9.223e18), so the cast is always defined.
        if (std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool Json::Get(const nlohmann::json& v, int& out) {
    int64_t wide;
    if (!Get(v, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(wide);
    return true;
}

bool Json::Get(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool Json::Get(const nlohmann::json& v, float& out) {
    double d;
    if (!Get(v, d)) return false;
    // From FLT_MAX plus half a step on, the value would round to infinity: it does not fit.
    if (std::fabs(d) >= 0x1.ffffffp127) return false;
    out = static_cast<float>(d);
    return true;
}

bool Json::Get(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool Json::Get(const nlohmann::json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool Json::Get(const nlohmann::json& v, DateTime& out) {
    if (!v.is_string()) return false;
    auto d = DateTime::Parse(v.get_ref<const std::string&>());
    if (!d) return false;
    out = *d;
    return true;
}

nlohmann::ordered_json Json::Put(double v) {
    // JSON has no text for these, and a null would make the whole record unreadable.
    if (std::isnan(v)) return 0.0;
    if (std::isinf(v))
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

nlohmann::ordered_json Json::Put(float v) {
    if (!std::isfinite(v)) {
        if (std::isnan(v)) return 0.0;
        v = v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    char buf[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through its shortest text,
    // "0.1", gives the double 0.1.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace engine
