// SaveData: the one persistent player record. Every screen and the battle change the live record
// in place; SaveManager writes it to the save file. Lists kept per gun, skill or level are
// indexed by id − 1. A list or object that the file holds as null reads as empty.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/DateTime.h"
#include "foundation/HeroGun.h"
#include "foundation/HeroSkill.h"
#include "foundation/OneEquipData.h"
#include "foundation/PlayerProp.h"

// Every field once, in the order of the file's keys: X(type, name).
#define SAVE_DATA_FIELDS(X)                          \
    X(bool, BGMMute)                                 \
    X(bool, AudioMute)                               \
    X(bool, ShockOff)                                \
    X(float, BgmVolume)                              \
    X(float, EffectVolume)                           \
    X(int, wave)                                     \
    X(int, mainWeaponID)                             \
    X(int, subWeaponID)                              \
    X(float, Mouselimit)                             \
    X(int, PlayerMoney)                              \
    X(std::vector<int>, PlayerWeaponList)            \
    X(int, PlayerLevel)                              \
    X(int, PlayerExp)                                \
    X(std::vector<int>, MissionSNumList)             \
    X(std::vector<int>, SkillLevelList)              \
    X(std::vector<int>, SkillPool)                   \
    X(std::vector<int>, WeaponLevelList)             \
    X(std::vector<int>, WeaponCardNumList)           \
    X(std::vector<int>, SkillCardNumList)            \
    X(bool, FirstEnterGame)                          \
    X(engine::DateTime, LastGainRewardTime)          \
    X(engine::DateTime, LastDailyRewardGainTime)     \
    X(engine::DateTime, LastSignInTime)              \
    X(engine::DateTime, LastOpenGiftTime)            \
    X(engine::DateTime, LastRotateTime)              \
    X(std::vector<engine::DateTime>, LastGetBoxTime) \
    X(int, ReviveGoldCoins)                          \
    X(int, EnterSkillPanel)                          \
    X(int, EnterWeaponPanel)                         \
    X(bool, NeedShowEnterAd)                         \
    X(std::vector<int>, SignInStatus)                \
    X(int, SignInFreshTime)                          \
    X(int, FightPower)                               \
    X(int, PlayerAvatar)                             \
    X(PlayerProp, playerProp)                        \
    X(std::vector<int>, BoxList)                     \
    X(bool, HaveSignInFirst)                         \
    X(int, LevelUpBuyTime)                           \
    X(int, PropTimes)                                \
    X(std::vector<float>, BoxReduceTime)             \
    X(int, LastAddRankPower)                         \
    X(std::string, PlayerName)                       \
    X(int, LastRank)                                 \
    X(int, SignInTimes)                              \
    X(bool, HaveBuySkill3)                           \
    X(std::vector<int>, AddWeaponPowerLevel)         \
    X(std::vector<int>, HaveGet3SReward)             \
    X(bool, NeedShowTutorial)                        \
    X(std::vector<OneEquipData>, EquipSaveDatas)     \
    X(int, QualityLevel)                             \
    X(bool, SelectSkillTutorial)                     \
    X(std::vector<int>, NewNewSkill)                 \
    X(std::vector<int>, NewNewWeapon)                \
    X(bool, needToShowMark)                          \
    X(int, Show5Gift)                                \
    X(bool, needShowNewPlayerPrize)                  \
    X(std::vector<HeroSkill>, HeroSkills)            \
    X(std::vector<HeroGun>, HeroGuns)                \
    X(int, HeroNowEquipGunID)                        \
    X(int, wave_Hero)                                \
    X(std::vector<int>, HeroSNumList)                \
    X(std::vector<int>, HaveGet3SReward_hero)        \
    X(float, WaveDiff)                               \
    X(float, WaveDiffNormal)                         \
    X(bool, HaveSendDeep)                            \
    X(bool, HaveClickHeroButton)                     \
    X(std::vector<int>, GunsKillNumList)             \
    X(bool, ShowSettingTeach)                        \
    X(bool, isopenGuide)                             \
    X(int, ShowAdTimes)                              \
    X(std::string, nowCountry)                       \
    X(std::vector<int>, PropLevel)                   \
    X(int, GetSilverVip)                             \
    X(int, GetGoldVip)                               \
    X(std::vector<int>, NextMissionTarget)           \
    X(std::vector<int>, NowMissionTarget)            \
    X(std::vector<int>, AlreadyRecieved)             \
    X(int, LevelStarCount)                           \
    X(engine::DateTime, FullTiLiTime)                \
    X(int, Player_TiLi)                              \
    X(engine::DateTime, LastGetTimeMoney)            \
    X(engine::DateTime, LastGetTimeCoins)            \
    X(int, SaveChangePos)

class SaveData {
public:
#define SAVE_DATA_DECLARE(type, name) type name{};
    SAVE_DATA_FIELDS(SAVE_DATA_DECLARE)
#undef SAVE_DATA_DECLARE

    // The live record. The first access reads the save file; a missing file gets the default
    // record written, and an unreadable one is set aside (Save.bad, Save.bad.1, ...) and replaced
    // by the default, so there is always a record. While FileProblem() holds, the record is the
    // default and the file is neither read nor written.
    static SaveData* Instance();
    // Why the save file must not be touched in this run (the tables did not load, the key text
    // cannot be used); empty when it may. Decided at the first call of a run, which loads the
    // tables if they have not been loaded yet.
    static std::string FileProblem();
    // The live record if one has been read already, else nullptr (reads nothing).
    static SaveData* Loaded();
    // A new record with the defaults of a new install.
    static SaveData GetDefaultSaveData();

    // JSON object with the fields as keys, in declaration order.
    nlohmann::ordered_json ToJson() const;
    // Missing keys leave the construction values; false when the text is not an object or a
    // member has the wrong type.
    static bool FromJson(const nlohmann::json& j, SaveData& out);

    bool operator==(const SaveData&) const = default;
};
