// The hero's base row: the first row of the player table.
#pragma once
#include <memory>

#include "foundation/PlayerData.h"

class PlayerDataManager {
public:
    // The first row; an empty table logs an error line and yields nothing.
    static std::shared_ptr<PlayerData> GetPlayerInfo();
};
