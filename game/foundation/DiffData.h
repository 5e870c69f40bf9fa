// Steps and bounds of the saved difficulty factor; only row 1 is used.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class DiffData : public DataModel {
public:
    std::int32_t ID{};
    float Init{};
    float Add{};
    float Reduce{};
    float ALimit{};
    float RLimit{};
    float LevelUpReduce{};

    DATA_RECORD(DiffData)
};
