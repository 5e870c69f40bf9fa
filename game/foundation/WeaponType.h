// The 27 guns; a gun's id equals its WeaponType value.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define WEAPONTYPE_VALUES(X)                                                                         \
    X(Pistol, 1) X(Rifle, 2) X(Shotgun, 3) X(Submachine, 4) X(Sniper, 5) X(Machinegun, 6) X(AK47, 7) \
    X(M10, 8) X(SCAR, 9) X(Kar98K, 10) X(FNF2000, 11) X(M9, 12) X(MG34, 13) X(AUG, 14) X(AR15, 15)   \
    X(XM8, 16) X(G36, 17) X(G362, 18) X(M134, 19) X(M3S90, 20) X(M870, 21) X(RPG7, 22) X(Flame, 23)  \
    X(M3S90PRO, 24) X(M4A1PRO, 25) X(AK47PRO, 26) X(AWMPRO, 27)
// clang-format on
enum class WeaponType : std::int32_t { WEAPONTYPE_VALUES(GAME_ENUM_VALUE) };
// Built from the same list as the enum, so a gun added there gets its name here. Values start at
// 1, so a zero-initialised WeaponType equals no listed gun and has no name in the list.
GAME_ENUM_NAMES(WeaponType, WEAPONTYPE_VALUES)
