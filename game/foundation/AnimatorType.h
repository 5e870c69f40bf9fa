// Clip names of the zombie models; None (96) means no clip.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define ANIMATORTYPE_VALUES(X)                                                                      \
    X(Attack, 0) X(Get_Hit_R_1, 1) X(Get_hit_1, 2) X(Get_Hit_L_1, 3) X(Jump_1, 4)                   \
    X(Death_Shooting_1, 5) X(Death_From_Stroke_1, 6) X(Death_From_Stroke_2, 7)                      \
    X(Death_From_Stroke_3, 8) X(Death_From_Stroke_4, 9) X(Attack_M, 10) X(Attack_L, 11)             \
    X(Attack_R, 12) X(LongAttack, 13) X(Walk_1, 14) X(Walk_2, 15) X(Shout_1, 16) X(Shout_2, 17)     \
    X(Shout_3, 18) X(Run_1, 19) X(Run_2, 20) X(Run_3, 21) X(Run_4, 22) X(Run_5, 23)                 \
    X(Daigongjizhuangtai, 24) X(Idle_1, 25) X(Idle_2, 26) X(Idle_3, 27) X(Idle_4, 28) X(Idle_5, 29) \
    X(Jitui_1, 30) X(Sleep_1, 31) X(Sleep_2, 32) X(Sleep_3, 33) X(Sleep_4, 34) X(Sleep_5, 35)       \
    X(Baotousiwang_01, 36) X(Baotousiwang_02, 37) X(RunCollide_01, 38) X(WalkCollide_01, 39)        \
    X(Fanu_1, 40) X(Fanu_2, 41) X(Zibao_01, 42) X(Die_1, 43) X(Stand_1, 44) X(ToFly_1, 45)          \
    X(Flying_1, 46) X(ToGround, 47) X(FireBall, 48) X(Breath, 49) X(EarthQuake, 50) X(Skill, 51)    \
    X(Skill2, 52) X(Skill3, 53) X(Skill4, 54) X(Cure_01, 55) X(Dunxiazhanqi, 56) X(Dunxiadaiji, 57) \
    X(Paxing, 58) X(Paxingdaiji, 59) X(Paxingda, 60) X(Paxingsiwang, 61) X(Yuanchenggongji_01, 62)  \
    X(Tuduye, 63) X(Tiaochu, 64) X(Zhaohuan, 65) X(weaponIdel, 66) X(weaponAttack, 67)              \
    X(weaponWalk, 68) X(weaponRun, 69) X(Fly, 70) X(Daijipaxia, 71) X(Daijidunxia, 72)              \
    X(Zhaohuanxiaoguai, 73) X(Dazhizhutudu, 74) X(Run_Get_Hit_R_1, 75) X(Run_Get_Hit_L_1, 76)       \
    X(FenLie, 77) X(Penhuo, 78) X(Born, 79) X(weaponIdeldp, 80) X(weaponAttackdp, 81)               \
    X(weaponWalkdp, 82) X(weaponRundp, 83) X(AttackCddft_M_1, 84) X(AttackCddft_R_1, 85)            \
    X(AttackCddft_L_1, 86) X(weaponIdelCddft, 87) X(weaponWalkCddft, 88) X(weaponRunCddft, 89)      \
    X(Attackfz_M_1, 90) X(Attackfz_R_1, 91) X(Attackfz_L_1, 92) X(Attacklyb_M_1, 93)                \
    X(Attacklyb_R_1, 94) X(Attacklyb_L_1, 95) X(None, 96)
// clang-format on
enum class AnimatorType : std::int32_t { ANIMATORTYPE_VALUES(GAME_ENUM_VALUE) };
// Takes the same list the enum was built from, so one entry yields both the enumerator and its
// name and the two cannot drift apart. The numbers run from 0 to 95 without a gap, with None after
// them at 96. They are written out, so an entry put in the middle does not shift the others, but a
// number used twice would still compile. A value-initialized AnimatorType{} is Attack, not None;
// code that wants no clip has to say None. Each line of the list but the last must end in its
// backslash, with nothing after it.
GAME_ENUM_NAMES(AnimatorType, ANIMATORTYPE_VALUES)
