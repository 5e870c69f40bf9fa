// A tip text; loaded, not shown.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class TipsData : public DataModel {
public:
    std::int32_t ID{};
    std::string Content;

    DATA_RECORD(TipsData)
};
