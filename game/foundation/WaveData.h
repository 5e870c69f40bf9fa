// Editor wave layouts of the authoring scenes: groups of enemies at a place, per wave. The
// running game never reads them; Help::WaveSave fills their ids from the zombie table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/DBEnemy.h"
#include "foundation/ZombiesEnums.h"

#define WAVETYPE_VALUES(X) X(Time, 0) X(WavePicking, 1)
namespace GameEnum {
enum class WaveType : std::int32_t { WAVETYPE_VALUES(GAME_ENUM_VALUE) };
}
GAME_ENUM_NAMES(GameEnum::WaveType, WAVETYPE_VALUES)

namespace Class {

class DbEnemyId {
public:
    int id = 0;  // the zombie id
    DBEnemy dBEnemy{};
    GameEnum::ZombieState m_ZombieState = GameEnum::ZombieState::Walk;
};

struct EnemyData {
    engine::Ref<engine::Transform> Transform;  // the place of the group
    std::vector<DbEnemyId> dBEnemies;
};

class WaveData {
public:
    float WaitTime = 0;
    GameEnum::WaveType WaveType = GameEnum::WaveType::Time;
    std::vector<EnemyData> dBEnemies;
};

class WaveAssetData {
public:
    std::string name;
    std::vector<WaveData> m_waveDatas;
};

}  // namespace Class

class LevelPrefabObj {
public:
    LevelPrefabObj(std::string index, engine::GameObject* prefab)
        : Level(std::move(index)), LevelPrefab(prefab) {}
    std::string Level;
    engine::Ref<engine::GameObject> LevelPrefab;
};
