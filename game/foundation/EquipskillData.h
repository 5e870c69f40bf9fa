// One equipment skill, shown by the equipment screen.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

// Members are value-initialised, so a new record holds zeros and empty strings until cells are
// parsed into it.
class EquipskillData : public DataModel {
public:
    std::string Name;
    std::int32_t ID{};
    float CDmin{};
    float CDmax{};
    float Odds{};
    std::int32_t Damage{};
    std::int32_t Hp{};
    float FreezeTime{};
    float PrimerTime{};
    // PrimerDamage keeps a fraction, unlike Damage, which is a whole number.
    float PrimerDamage{};
    float LessDamage{};
    float MoreDamage{};
    float Range{};
    std::int32_t Count{};
    std::string IconName;

    DATA_RECORD(EquipskillData)
};
