// Tip rows by id. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/TipsData.h"

class TipsDataManager {
public:
    static std::shared_ptr<TipsData> GetTipsData(int id);
};
