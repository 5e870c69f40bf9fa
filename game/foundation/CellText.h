// Conversion of table cells to numbers, in one invariant format ('.' as the decimal point)
// whatever the process locale says.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CellText {
// A whole number; surrounding blanks and a leading sign are allowed, nothing else.
std::optional<std::int32_t> ToInt(std::string_view cell);
// A decimal number ("1.5", "-2", "3e2"); surrounding blanks and a leading sign are allowed.
std::optional<float> ToFloat(std::string_view cell);
}  // namespace CellText
