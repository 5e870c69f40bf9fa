// Prize-wheel slots by slot number. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/PrizeData.h"

class PrizeDataManager {
public:
    static std::shared_ptr<PrizeData> GetPrizeInfo(int id);
};
