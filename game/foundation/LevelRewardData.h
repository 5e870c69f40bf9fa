// A reward along the stage map, taken by position.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/RewardType.h"
#include "foundation/TableSchema.h"

class LevelRewardData : public DataModel {
public:
    std::int32_t ID{};
    ::RewardType RewardType{};
    std::int32_t Num{};

    DATA_RECORD(LevelRewardData)
};
