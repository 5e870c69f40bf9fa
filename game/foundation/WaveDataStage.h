// One level: scene kind, coin rewards, fort health, zombie health factor, dash chance, wave budgets.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class WaveDataStage : public DataModel {
public:
    std::int32_t ID{};
    std::int32_t WaveType{};
    std::int32_t Bronze{};
    std::int32_t Silver{};
    std::int32_t Gold{};
    std::int32_t Wave{};
    std::int32_t WaveCount{};
    std::string Level;
    std::string BossLevel;
    std::int32_t BossCount{};
    float LevelHp{};
    std::int32_t WaveB{};
    std::int32_t RunRatio{};
    std::int32_t WaveCountB{};
    float HpTest{};

    DATA_RECORD(WaveDataStage)
};
