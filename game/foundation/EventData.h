// The attribution token of one of the game's event names; the token is the row key.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class EventData : public DataModel {
public:
    std::string ToKen;
    std::string EventName;
    std::string Des;

    DATA_RECORD(EventData)
};
