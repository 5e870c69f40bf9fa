// Stage-map page pictures by page number. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/StageSpriteData.h"

class StageSpriteDataManager {
public:
    static std::shared_ptr<StageSpriteData> GetStageSpriteInfo(int id);
};
