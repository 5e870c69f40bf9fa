// The background picture of one stage-map page.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class StageSpriteData : public DataModel {
public:
    std::int32_t ID{};
    std::int32_t SpriteNum{};

    DATA_RECORD(StageSpriteData)
};
