// The hero's base numbers; only the first row is used.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class PlayerData : public DataModel {
public:
    std::int32_t ID{};
    std::string Name;
    float Hp{};
    float FortHp{};

    DATA_RECORD(PlayerData)
};
