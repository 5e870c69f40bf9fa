/*
 * Both conversions trim the cell, then require from_chars to consume all that is left. An empty
 * cell, trailing characters or a number out of range yields nothing, so callers can tell a bad
 * cell from a real zero.
 */
#include "foundation/CellText.h"

#include <charconv>
#include <cmath>

namespace {
// "+5" becomes "5", but "+-5" and a lone "+" keep their plus and so fail to convert.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars takes '-' but not '+'.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}
}  // namespace

namespace CellText {
std::optional<std::int32_t> ToInt(std::string_view cell) {
    std::string_view s = TrimBlanks(cell);
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12.0" fails here because parsing stops at the point, and 2147483648 because it exceeds the
    // range.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(std::string_view cell) {
    std::string_view s = TrimBlanks(cell);
    float value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
}  // namespace CellText
