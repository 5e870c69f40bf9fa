// Sound names; a value's clip is "Audio/" followed by its name. One (700067) means no sound.
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define DBMUSIC_VALUES(X)                                                                            \
    X(m100001_a, 700001) X(m100002_a, 700002) X(m100003_a, 700003) X(m100004_a, 700004)              \
    X(m100005_a, 700005) X(m100006_a, 700006) X(m100007_a, 700007) X(m100008_a, 700008)              \
    X(m100009_a, 700009) X(m100010_a, 700010) X(m100011_a, 700011) X(m100012_a, 700012)              \
    X(m100013_a, 700013) X(m100014_a, 700014) X(m100001_d, 700015) X(m100002_d, 700016)              \
    X(m100003_d, 700017) X(m100004_d, 700018) X(m100005_d, 700019) X(m100006_d, 700020)              \
    X(m100007_d, 700021) X(m100008_d, 700022) X(m100009_d, 700023) X(m100010_d, 700024)              \
    X(m100011_d, 700025) X(m100012_d, 700026) X(m100013_d, 700027) X(m100014_d, 700028)              \
    X(Grenade_Explosion, 700029) X(Bottle_Boom, 700030) X(Fire, 700031) X(Treat, 700032)             \
    X(BGM1, 700033) X(SelectBgm, 700034) X(Buy, 700035) X(Click, 700036) X(Equip, 700037)            \
    X(GameOver, 700038) X(hit_rock, 700039) X(hit_wood, 700040) X(hit_metal, 700041)                 \
    X(LevelUp, 700042) X(ClickFail, 700043) X(Select, 700044) X(blood, 700045) X(boomhead, 700046)   \
    X(FlashBomb, 700047) X(Flame, 700048) X(FlameBomb, 700049) X(invincible, 700050)                 \
    X(wander, 700051) X(Double, 700052) X(Cold, 700053) X(CoinsBomb, 700054) X(FortBeHit, 700055)    \
    X(Alarm, 700056) X(WallFall, 700057) X(Write, 700058) X(isCD, 700059) X(LastShot, 700060)        \
    X(lose, 700061) X(StarFall, 700062) X(DropMoney, 700063) X(BGM2, 700064) X(Alarm2, 700065)       \
    X(headshot, 700066) X(One, 700067) X(attack_01a, 700068) X(bainfuHit_a, 700069)                  \
    X(baotou, 700070) X(bianfuAttack_a, 700071) X(bianfufeixing_a, 700072)                           \
    X(Boss_shiziAttack_1, 700073) X(boosDie_a, 700074) X(bossAttack_a, 700075)                       \
    X(BossAtttack_a, 700076) X(chongzhiDie_a, 700077) X(chusheengJiao_a, 700078)                     \
    X(chusheng_1a, 700079) X(chusheng_a, 700080) X(dazhizhuBirth_a, 700081) X(fligthDie_a, 700082)   \
    X(jifenjurenattack_a, 700083) X(paxingAttack_a, 700084) X(shitoubaozha_a, 700085)                \
    X(wuguiattack_a, 700086) X(wuguiDie_a, 700087) X(wuguochushen_a, 700088)                         \
    X(xiaochongziFligth_a, 700089) X(zhibao_a, 700090) X(zhizhuattack_a, 700091)                     \
    X(zhizhuBrith_a, 700092) X(zhizhudie_a, 700093) X(zhizhuHit_a, 700094)                           \
    X(zhuangjibaozha_a, 700095) X(rage_a, 700096) X(dunpiaAttack_a, 700097) X(dunxia_a, 700098)      \
    X(fuhuo_a, 700099) X(pengxue_a, 700100) X(zoulu_a, 700101) X(chonzzizhuangji_a, 700102)          \
    X(huoqiuRun_a, 700103) X(bossRun_a, 700104) X(jifenjurenRun_a, 700105) X(run_a, 700106)          \
    X(attack_a, 700107) X(attack2_a, 700108) X(attack3_a, 700109) X(die_a, 700110) X(die2_a, 700111) \
    X(DuyeguairenDie_a, 700112) X(BoxOpen, 700113) X(OpenCard, 700114) X(level2card, 700115)         \
    X(level3card, 700116) X(GetBox, 700117) X(dabao_a, 700118) X(RotateDown, 700119)                 \
    X(GiftReiceve, 700120) X(Number, 700121) X(RotatePrize, 700122) X(Fresh, 700123)                 \
    X(penhuo_a, 700124) X(wenziDie_a, 700125) X(GouDie_a, 700126) X(gouAttack_a, 700127)             \
    X(Strong, 700128) X(zombiesDie1_a, 700129) X(zombiesDie2_a, 700130) X(zombiesDie3_a, 700131)     \
    X(zombiesDie4_a, 700132) X(zombiesDie5_a, 700133) X(Ding, 700134) X(LiuDan, 700135)              \
    X(BGM3, 700136) X(SnakeDie, 700137)
// clang-format on
enum class DBMusic : std::int32_t { DBMUSIC_VALUES(GAME_ENUM_VALUE) };
// Takes the list that also generated the enumerators, so each number and name come from one entry.
// The name is part of the clip's path: changing its spelling or letter case changes which clip is
// asked for, and bossAttack_a (700075) and BossAtttack_a (700076) are separate sounds. The numbers
// run from 700001 to 700137 without a gap. In the first 28, the _d entry lies 14 above its _a
// partner: m100003_a is 700003 and m100003_d is 700017. Zero is not in the list, so silence must
// be given as One, not as a value-initialised DBMusic.
GAME_ENUM_NAMES(DBMusic, DBMUSIC_VALUES)
