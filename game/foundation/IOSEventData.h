// Token table of another platform; loaded, not read.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class IOSEventData : public DataModel {
public:
    std::string ToKen;
    std::string EventName;
    std::string Des;

    DATA_RECORD(IOSEventData)
};
