// Token table of another platform; not loaded.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/AttributionEventType.h"
#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class IOSEvntData : public DataModel {
public:
    ::AttributionEventType EventName{};
    std::string ToKen;

    DATA_RECORD(IOSEvntData)
};
