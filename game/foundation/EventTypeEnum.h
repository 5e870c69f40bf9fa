// The event keys of the event bus. Values are fixed: they are addressed by number and their
// names appear in the bus's error messages. The reserved values hold their place only.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "foundation/EnumNames.h"

#define EVENT_TYPE_ENUM_KEYS(X)     \
    X(PlayerBeHit, 0)               \
    X(FortBeHit, 1)                 \
    X(PlayerAddHp, 2)               \
    X(SetTitleText, 3)              \
    X(BeFarHitImage, 4)             \
    X(ShowNowBullet, 5)             \
    X(ShowNowBulletString, 6)       \
    X(ShowTotalBullet, 7)           \
    X(ShowHp, 8)                    \
    X(ShowFortHp, 9)                \
    X(SetLimit, 10)                 \
    X(ShotAwared, 11)               \
    X(SendCharactorInfo, 12)        \
    X(ShowMoney, 13)                \
    X(ShowGold, 14)                 \
    X(ShowPower, 15)                \
    X(CloseButtonPanel, 16)         \
    X(ShowZombiesHp, 17)            \
    X(ShowZombiesHead, 18)          \
    X(ShowZombiesHitDamage, 19)     \
    X(SetWhitchBalance, 20)         \
    X(ZomAllDamage, 21)             \
    X(HelpCanvas, 22)               \
    X(OutSideCloseRed, 23)          \
    X(CallBackRevive, 24)           \
    X(BalanceDoubleReward, 25)      \
    X(ShowMoneyPurchasePar, 26)     \
    X(HPSkill, 27)                  \
    X(OpenHpSKill, 28)              \
    X(Reserved29, 29)               \
    X(CureHpShow, 30)               \
    X(M134SetWait, 31)              \
    X(SetAvatar, 32)                \
    X(SetFightSkill, 33)            \
    X(AddNewBox, 34)                \
    X(HideOpenBox, 35)              \
    X(ShowSkillLevelUp, 36)         \
    X(NewSkillRedPoint, 37)         \
    X(SingleChangeRedPoint, 38)     \
    X(AdOpenBoxCallBack, 39)        \
    X(FreshSignInRed, 40)           \
    X(FreshSkillButton, 41)         \
    X(PrizeRotate, 42)              \
    X(FreshRotateRed, 43)           \
    X(NullPosCallBack, 44)          \
    X(FreshRankRed, 45)             \
    X(SetToFreshRankRed, 46)        \
    X(DoubleRankGold, 47)           \
    X(MoneyPanelFreeBox, 48)        \
    X(OutSetFightFlyCanvas, 49)     \
    X(DoubleSignInReward, 50)       \
    X(DoubleFiveFreeGift, 51)       \
    X(SuperGiftReward, 52)          \
    X(UpdateCharacterTitleRank, 53) \
    X(HideNewPlayerGift, 54)        \
    X(Reserved55, 55)               \
    X(HeroGetInfoMove, 56)          \
    X(FreshHeroInfoBullet, 57)      \
    X(ShowHeroNoBullet, 58)         \
    X(TutorialOpenSignIn, 59)       \
    X(TutorialOutSignIn, 60)        \
    X(TutorialOutStartWave, 61)     \
    X(TutorialOutOpenWeapon, 62)    \
    X(TutorialOutSelectSub, 63)     \
    X(TutorialOutSelectShotgun, 64) \
    X(TutorialOutCloseWeapon, 65)   \
    X(NewCloseMoney, 66)            \
    X(NewCloseMainContent, 67)      \
    X(NewCloseSkill, 68)            \
    X(NewCloseProp, 69)             \
    X(OutUseSuperWeapon, 70)        \
    X(Reserved71, 71)               \
    X(StartComputeTiLi, 72)         \
    X(Reserved73, 73)               \
    X(TimeGainOutCall, 74)          \
    X(FreshWeaponItemLevel, 75)     \
    X(AddWeaponItem, 76)            \
    X(LastHintFly, 77)              \
    X(GetAllSkill, 78)              \
    X(ShowADToGetAllSkills, 79)     \
    X(ShowADToGetLevelBox, 80)      \
    X(WaitToEnterMainPanel, 81)

enum class EventTypeEnum : std::int32_t { EVENT_TYPE_ENUM_KEYS(GAME_ENUM_VALUE) };
GAME_ENUM_NAMES(EventTypeEnum, EVENT_TYPE_ENUM_KEYS)

// The C++ form of a key's arguments, declared once here so that sender and listener cannot
// differ: EventCenter::Send<K> converts to it and EventCenter::Listen<K> checks the handler.
class ZombiesBasic;
template <class... A>
struct EventArgTypes {};
template <EventTypeEnum K>
struct EventArgs;  // keys without a declared form have none

#define EVENT_ARGS(KEY, ...) \
    template <>              \
    struct EventArgs<EventTypeEnum::KEY> : EventArgTypes<__VA_ARGS__> {};

EVENT_ARGS(FortBeHit, float)                                // damage
EVENT_ARGS(PlayerAddHp, float)                              // heal, 0 = full
EVENT_ARGS(ShowFortHp, float)                               // health ratio
EVENT_ARGS(HeroGetInfoMove, int, bool)                      // id, is a gun
EVENT_ARGS(ShotAwared, int, bool, int)                      // count, head shot, money
EVENT_ARGS(SendCharactorInfo)                               //
EVENT_ARGS(ShowZombiesHp, ZombiesBasic*, glm::vec3, float)  // zombie or none, bar point, aim length
EVENT_ARGS(ShowZombiesHead, glm::vec3, float)               // point, dir
EVENT_ARGS(ShowZombiesHitDamage, float, bool, glm::vec3)    // damage, is death, point
EVENT_ARGS(ZomAllDamage, float, bool)                       // damage, money doubled
EVENT_ARGS(HelpCanvas)                                      //
EVENT_ARGS(CureHpShow, float, glm::vec3)                    // amount, point
EVENT_ARGS(OutSetFightFlyCanvas, int)                       // quality
#undef EVENT_ARGS
