// Experience thresholds by player level. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/ExpData.h"

class ExpDataManager {
public:
    static std::shared_ptr<ExpData> GetExpInfo(int id);
};
