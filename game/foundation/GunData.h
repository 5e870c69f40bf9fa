// One gun; rows stand in ID order 1 to 27.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"
#include "foundation/WeaponType.h"

// Inside the class the member WeaponType hides the enumeration of the same name, so the type has
// to be written with a leading "::".
class GunData : public DataModel {
public:
    std::string Name;
    std::int32_t ID{};
    float Damage{};
    float Firefate{};
    float Reload{};
    std::int32_t Clipsize{};
    std::string Instructions;
    std::int32_t Price{};
    ::WeaponType WeaponType{};
    std::int32_t BulletAdd{};
    std::int32_t SecondHurt{};
    float ShotSpeed{};
    // A column of its own beside Reload; nothing here derives one from the other.
    float ReloadTime{};
    std::int32_t Star{};
    std::int32_t TotalPrice{};

    DATA_RECORD(GunData)
};
