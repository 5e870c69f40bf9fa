/*
 * Gives access to the hero's base row held by MyGame, loading the tables if this is the first use.
 */
#include "foundation/PlayerDataManager.h"

#include "engine/core/Log.h"
#include "foundation/MyGame.h"

// Callers must check for null.
std::shared_ptr<PlayerData> PlayerDataManager::GetPlayerInfo() {
    const auto& rows = MyGame::Instance()->m_playerData;
    if (rows.empty()) {
        engine::Log::Error(" 人物数据获取出错 ");
        return nullptr;
    }
    return rows.front();
}
