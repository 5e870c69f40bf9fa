// A serialisable plain record with two texts; nothing in the game uses it.
#pragma once
#include <string>

#include "foundation/TableSchema.h"

class PlayerdATA {
public:
    std::string NAME;
    std::string AGE;

    DATA_RECORD(PlayerdATA)
};
