// One slot of the prize wheel (slot k is ID k).
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/RewardType.h"
#include "foundation/TableSchema.h"

class PrizeData : public DataModel {
public:
    std::int32_t ID{};
    ::RewardType RewardType{};
    std::int32_t Num{};
    float Rate{};

    DATA_RECORD(PrizeData)
};
