// One battle skill: values at skill level 0 and, as Final..., at level 10.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/SkillType.h"
#include "foundation/TableSchema.h"

class SkillData : public DataModel {
public:
    std::int32_t ID{};
    std::string Name;
    float CD{};
    float Length{};
    float IntervalTime{};
    float Hurt{};
    ::SkillType SkillType{};
    float FinalCD{};
    float FinalLength{};
    float FinalTime{};
    float FinalHurt{};
    std::int32_t Price{};
    std::int32_t Star{};

    // A skill or prop value at level 0 to 10, between its level-0 and level-10 values.
    static float LevelValue(float base, float final, int level) { return base + (final - base) / 10 * level; }

    DATA_RECORD(SkillData)
};
