// Hit-zone multipliers by gun kind. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/DamageData.h"

class DamageDataManager {
public:
    static std::shared_ptr<DamageData> GetDamageInfo(::WeaponType type);
};
