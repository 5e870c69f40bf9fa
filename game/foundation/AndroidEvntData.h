// Token table of another platform keyed by event type; loaded, not read.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/AttributionEventType.h"
#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class AndroidEvntData : public DataModel {
public:
    std::string ToKen;
    ::AttributionEventType EventName{};

    DATA_RECORD(AndroidEvntData)
};
