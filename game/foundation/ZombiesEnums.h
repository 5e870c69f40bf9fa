// Enumerations of the zombie table's columns: strength tier, boss or common, flight or walk,
// attack kind, special ability and a zombie's state.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

#define ZOMBIESLEVEL_VALUES(X) X(A, 1) X(B, 2) X(C, 3) X(D, 4) X(E, 5) X(F, 6) X(One, 7)
enum class ZombiesLevel : std::int32_t { ZOMBIESLEVEL_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(ZombiesLevel, ZOMBIESLEVEL_VALUES)

#define ATTACKTYPE_VALUES(X) X(Near, 0) X(Long, 1)
enum class AttackType : std::int32_t { ATTACKTYPE_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(AttackType, ATTACKTYPE_VALUES)

// clang-format off
#define SPECIALENEMY_VALUES(X)                                                                       \
    X(One, 1100001) X(Destruction, 1100002) X(Dash, 1100003) X(Invincible, 1100004) X(Cure, 1100005) \
    X(Resurgence, 1100006) X(Crawl, 1100007) X(Summon, 1100008) X(Fission, 1100009)                  \
    X(PenHuo, 1100010) X(Snake, 1100011)
// clang-format on
enum class SpecialEnemy : std::int32_t { SPECIALENEMY_VALUES(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(SpecialEnemy, SPECIALENEMY_VALUES)

// clang-format off
#define ZOMBIESTATE_VALUES(X)                                                                       \
    X(Plot, 0) X(Idel, 1) X(Run, 2) X(Attack, 3) X(die, 4) X(Walk, 5) X(Hit, 6) X(Shout, 7)         \
    X(SkillStop, 8) X(SkillMiuns, 9) X(blowUp, 10) X(Headshot, 11) X(Invincible, 12) X(Cure, 13)    \
    X(Resurgence, 14) X(Crawl, 15) X(Arrive, 16) X(Summon, 17) X(PenHuo, 18) X(One, 19) X(Born, 20)
// clang-format on
#define BOOS_CRITTERS_VALUES(X) X(Boss, 0) X(Critters, 1)
#define ANISPEEDTYPE_VALUES(X) X(Sleep, 0) X(MinusSpeed, 1) X(One, 2)
#define ZOMBIESSPECIALSTAET_VALUES(X) X(One, 0) X(Active, 1) X(Exit, 2)
#define SPECIALDATADISPOSESTAET_VALUES(X) X(DisposeData, 0) X(WaitExit, 1) X(DisposeExit, 2) X(One, 3)
#define FLIGHT_WALK_VALUES(X) X(Flight, 0) X(Walk, 1)
namespace GameEnum {
enum class Boos_Critters : std::int32_t { BOOS_CRITTERS_VALUES(GAME_ENUM_VALUE) };
enum class Flight_Walk : std::int32_t { FLIGHT_WALK_VALUES(GAME_ENUM_VALUE) };
// A zombie's requested and applied states; One means none.
enum class ZombieState : std::int32_t { ZOMBIESTATE_VALUES(GAME_ENUM_VALUE) };
// Stun (Sleep), slow (MinusSpeed) or neither.
enum class AniSpeedType : std::int32_t { ANISPEEDTYPE_VALUES(GAME_ENUM_VALUE) };
// Life of one ability object: not started, running, finished.
enum class ZombiesSpecialStaet : std::int32_t { ZOMBIESSPECIALSTAET_VALUES(GAME_ENUM_VALUE) };
// Phase of the repeating abilities.
enum class SpecialDataDisposeStaet : std::int32_t { SPECIALDATADISPOSESTAET_VALUES(GAME_ENUM_VALUE) };
}  // namespace GameEnum
GAME_ENUM_NAMES(GameEnum::Boos_Critters, BOOS_CRITTERS_VALUES)
GAME_ENUM_NAMES(GameEnum::Flight_Walk, FLIGHT_WALK_VALUES)
GAME_ENUM_NAMES(GameEnum::ZombieState, ZOMBIESTATE_VALUES)
GAME_ENUM_NAMES(GameEnum::AniSpeedType, ANISPEEDTYPE_VALUES)
GAME_ENUM_NAMES(GameEnum::ZombiesSpecialStaet, ZOMBIESSPECIALSTAET_VALUES)
GAME_ENUM_NAMES(GameEnum::SpecialDataDisposeStaet, SPECIALDATADISPOSESTAET_VALUES)
