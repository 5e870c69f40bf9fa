// The 11 battle skills; a skill's id equals its SkillType value.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define SKILLTYPE_VALUES(X)                                                                          \
    X(Invincible, 1) X(Blood, 2) X(BulletTime, 3) X(DoubleMoney, 4) X(BulletInfinite, 5)             \
    X(DoubleFire, 6) X(Grenade, 7) X(AirSupport, 8) X(FlashBomb, 9) X(FireBomb, 10) X(SmokeBomb, 11)
// clang-format on
enum class SkillType : std::int32_t { SKILLTYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(SkillType, SKILLTYPE_VALUES)
