/*
 * Fills the game's shared table lists in the constructor and keeps a loading fault as text for the
 * boot to read. Create hands each list to DataManager in turn, and BootFault triggers that load by
 * reaching the holder, then passes on the result.
 */
#include "foundation/MyGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/DataLoadError.h"
#include "foundation/DataManager.h"

// The tables load while the holder is made, so they are there when Instance() returns even
// inside a scene or template builder, where wake steps wait until the builder ends.
MyGame::MyGame() {
    engine::Log::SetEnabled(true);
    // Only DataLoadError is caught; an exception of another type would leave the constructor.
    try {
        Create();
    } catch (const DataLoadError& e) {
        loadFault_ = e.what();
        engine::Log::Error(loadFault_);
    }
}

// This override replaces the base's wake step, so it has to mark the object itself, or the tables
// would go with their scene.
void MyGame::Awake() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

void MyGame::Create() {
    DataManager::Instance()->CreateData(m_zombieDatas);
    DataManager::Instance()->CreateData(m_playerData);
    DataManager::Instance()->CreateData(m_gunData);
    DataManager::Instance()->CreateData(m_damageData);
    DataManager::Instance()->CreateData(m_waveDatas);
    DataManager::Instance()->CreateData(m_expDatas);
    DataManager::Instance()->CreateData(m_tipsDatas);
    DataManager::Instance()->CreateData(m_skillDatas);
    DataManager::Instance()->CreateData(m_signInDatas);
    DataManager::Instance()->CreateData(m_prizeDatas);
    DataManager::Instance()->CreateData(m_levelRewardDatas);
    DataManager::Instance()->CreateData(m_stageSpriteDatas);
    DataManager::Instance()->CreateData(m_languageDatas);
    DataManager::Instance()->CreateData(m_equipDatas);
    DataManager::Instance()->CreateData(m_equipskillDatas);
    DataManager::Instance()->CreateData(m_diffDatas);
    DataManager::Instance()->CreateData(m_countryDatas);
    DataManager::Instance()->CreateData(eventDatas);
    DataManager::Instance()->CreateData(iosEventDatas);
    DataManager::Instance()->CreateData(androidEvntDatas);
}

// Makes one pass per star, so guns of equal star keep their order: stars 2, 0, 2 become 0, 2, 2.
// Positions in m_gunData change, so an index taken earlier may name another gun.
void MyGame::SortGunDatas() {
    DataList<GunData> sorted;
    for (int star = 0; star <= 4; ++star)
        for (const auto& gun : m_gunData)
            if (gun->Star == star) sorted.push_back(gun);
    m_gunData.clear();
    for (const auto& gun : sorted) {
        m_gunData.push_back(gun);
        engine::Log::Info(std::to_string(gun->ID) + " " + gun->Name);
    }
}

std::string MyGame::BootFault() { return Instance()->LoadFault(); }
