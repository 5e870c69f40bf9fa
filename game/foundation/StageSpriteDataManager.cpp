/*
 * Scans the loaded page rows for an ID; the row returned is shared with the table, not a copy.
 */
#include "foundation/StageSpriteDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<StageSpriteData> StageSpriteDataManager::GetStageSpriteInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_stageSpriteDatas, [&](const StageSpriteData& r) { return r.ID == id; },
        "章节sprite获取错误 id：", std::to_string(id));
}
