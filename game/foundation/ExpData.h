// Experience needed to reach player level ID.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class ExpData : public DataModel {
public:
    std::int32_t ID{};
    std::string Name;
    std::int32_t Exp{};
    std::int32_t RankSprite{};

    DATA_RECORD(ExpData)
};
