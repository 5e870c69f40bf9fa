// One equipment item kind; a saved cell stores ID * 10 + stars.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class EquipData : public DataModel {
public:
    std::string Name;
    std::int32_t ID{};
    std::int32_t Damage{};
    std::int32_t Hp{};
    std::int32_t Double{};
    std::int32_t Clipsize{};
    std::int32_t SkillID{};
    std::int32_t StrengthenPrice{};
    std::int32_t SellPrice{};
    std::string IconName;

    DATA_RECORD(EquipData)
};
