// The game data holder: loads the twenty tables once, when first reached, into one shared list
// per table, and survives every scene change. Screens read the lists directly or through the
// per-table lookups.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/AndroidEvntData.h"
#include "foundation/CountryData.h"
#include "foundation/DamageData.h"
#include "foundation/DiffData.h"
#include "foundation/EquipData.h"
#include "foundation/EquipskillData.h"
#include "foundation/EventData.h"
#include "foundation/ExpData.h"
#include "foundation/GunData.h"
#include "foundation/IOSEventData.h"
#include "foundation/LanguageData.h"
#include "foundation/LevelRewardData.h"
#include "foundation/MonoSingleton.h"
#include "foundation/PlayerData.h"
#include "foundation/PrizeData.h"
#include "foundation/SignInData.h"
#include "foundation/SkillData.h"
#include "foundation/StageSpriteData.h"
#include "foundation/TipsData.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesData.h"

class MyGame : public MonoSingleton<MyGame> {
public:
    // Loads the twenty tables (see Create); a fault is kept in LoadFault and logged.
    MyGame();

    DataList<ZombiesData> m_zombieDatas;
    DataList<PlayerData> m_playerData;
    DataList<GunData> m_gunData;
    DataList<DamageData> m_damageData;
    DataList<WaveDataStage> m_waveDatas;
    DataList<ExpData> m_expDatas;
    DataList<TipsData> m_tipsDatas;
    DataList<SkillData> m_skillDatas;
    DataList<SignInData> m_signInDatas;
    DataList<PrizeData> m_prizeDatas;
    DataList<LevelRewardData> m_levelRewardDatas;
    DataList<StageSpriteData> m_stageSpriteDatas;
    DataList<LanguageData> m_languageDatas;
    DataList<EquipData> m_equipDatas;
    DataList<EquipskillData> m_equipskillDatas;
    DataList<DiffData> m_diffDatas;
    DataList<CountryData> m_countryDatas;
    DataList<EventData> eventDatas;
    DataList<IOSEventData> iosEventDatas;
    DataList<AndroidEvntData> androidEvntDatas;
    // The guns the player owns, each once; filled by the lobby's stage tab.
    DataList<GunData> hasGunData;

    // Loads the twenty tables in their fixed order; the first fault throws DataLoadError and
    // leaves that table and the later ones empty.
    void Create();
    // Regroups m_gunData by Star 0 to 4; rows of any other star are dropped.
    void SortGunDatas();
    void CutEventPlatform() {}
    void EmptyData() {}

    // What stopped the tables from loading ("table X, line N: ..."), or "" when all loaded.
    const std::string& LoadFault() const { return loadFault_; }
    // For the boot: reaches the holder (loading the tables on first use) and returns its fault.
    static std::string BootFault();

protected:
    void Awake() override;

private:
    std::string loadFault_;
};
