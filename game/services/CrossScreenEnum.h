// The house ad's layout: tall screens take the vertical one.
#pragma once
#include <cstdint>

enum class CrossScreenEnum : std::int32_t { Vertical = 0, Horizontal = 1 };
