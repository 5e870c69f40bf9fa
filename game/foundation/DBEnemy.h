// Zombie model kinds; a value is a zombie id and its name the template under "Prefabs/Enemy/".
#pragma once
#include <cstdint>

#include "foundation/EnumNames.h"

// clang-format off
#define DBENEMY_VALUES(X)                                                                          \
    X(Boss_juren, 200001) X(xiaofang1, 100001) X(luren1, 100002) X(jingcha1, 100003)               \
    X(luren2, 100004) X(cuipi5, 100005) X(cuipi1, 100006) X(cuipi2, 100007) X(cuipi3, 100008)      \
    X(cuipi4, 100009) X(ganlandui, 100010) X(aidongggua, 100011) X(Dakuaitou, 100012)              \
    X(Dakuaitou2, 100013) X(Dakuaitou3, 100014) X(Dakuaitou4, 100015) X(Dapang, 100016)            \
    X(Dapang2, 100017) X(Dapang3, 100018) X(Dapang4, 100019) X(Dapang5, 100020)                    \
    X(Boss_jifengjuren, 100021) X(Boss_shizi, 100022) X(Dufushangshi01, 100023)                    \
    X(LvTouDaPang, 100024) X(DaShouGuai_Boss, 100025) X(luren5, 100026) X(luren6, 100027)          \
    X(Dakuaitou11, 100028) X(cuipi9, 100030) X(Duyeguairen, 100031) X(Zibaozhizhu, 100032)         \
    X(DuyeguairenZhaohuan, 100033) X(Boss_Ganshiren, 100034) X(luren_hudun_yiji, 100035)           \
    X(luren_hudun_erji, 100036) X(luren_hudun_sanji, 100037) X(wugui, 100038) X(bianfu, 100039)    \
    X(feixingjiachong, 100040) X(Dazhizhuzhaohuan, 100041) X(Boss_xiaozhizhu, 100042)              \
    X(luren7, 100043) X(Dakuaitou5, 100044) X(Dapang6, 100045) X(luren8, 100046)                   \
    X(Dakuaitou6, 100047) X(Dapang7, 100048) X(Boss_Ganshiren2, 100049) X(Boss_Ganshiren3, 100050) \
    X(LongTouRen_Boss, 100051) X(Dapang_weapon, 100052) X(GanLanDui_weapon, 100053)                \
    X(CuiPi_weapon, 100054) X(LuRen_weapon, 100055) X(Gouzi, 100056) X(wenzi, 100057)              \
    X(yanjingshe, 100058)
// clang-format on
enum class DBEnemy : std::int32_t { DBENEMY_VALUES(GAME_ENUM_VALUE) };
// Uses the same list that generated the enumerators, so a kind is added or renamed in one place
// and its number and name stay together. Spelling matters, since the name is also the template's
// name. The numbers are not one unbroken run: Boss_juren is 200001, far from the others, and
// 100029 is unused between Dakuaitou11 and cuipi9. Code that walks the kinds therefore cannot
// simply count from the lowest id to the highest. Zero is no kind either, so a value-initialised
// DBEnemy matches no entry.
GAME_ENUM_NAMES(DBEnemy, DBENEMY_VALUES)
