// Zombie rows by id or model kind, stage rows and their wave type, and the one-time switch of
// the stage budgets when the game starts.
#pragma once
#include <memory>

#include "foundation/DBEnemy.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesData.h"

class ZombiesDataMananger {
public:
    // A miss logs an error line with the id (or the kind's name) and yields nothing.
    static std::shared_ptr<ZombiesData> GetHerdData(int id);
    static std::shared_ptr<ZombiesData> GetHerdData(::DBEnemy kind);
    // A missing level yields nothing, silently.
    static std::shared_ptr<WaveDataStage> GetWaveData(int level);
    // The level's WaveType, 1 when the level has no row.
    static int GetWaveTYpe(int level);
    // Every stage's Wave becomes its WaveB (the generator alone reads the table's Wave).
    static void WaveDataStageInstance();
};
