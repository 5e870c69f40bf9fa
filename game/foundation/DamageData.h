// Hit-zone damage multipliers of one gun kind.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"
#include "foundation/WeaponType.h"

// The gun kind's type is written with a leading :: because the member of the same name hides it
// inside the class.
class DamageData : public DataModel {
public:
    std::int32_t ID{};
    ::WeaponType WeaponType{};
    float Head{};
    float Chest{};
    float Abdomen{};
    float Arm{};
    float Leg{};

    DATA_RECORD(DamageData)
};
