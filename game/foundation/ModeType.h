// Battle mode: the ordinary Mission mode, or Hero mode (no menu selects it).
#pragma once
#include <cstdint>

namespace GameEnum {
enum class ModeType : std::int32_t { Mission = 0, Hero = 1 };
}  // namespace GameEnum
