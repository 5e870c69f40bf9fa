// Gun rows by id. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/GunData.h"

class GunDataManager {
public:
    static std::shared_ptr<GunData> GetGunInfo(int id);
};
