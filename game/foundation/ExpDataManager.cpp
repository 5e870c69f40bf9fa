/*
 * Finds a level's row by giving the shared lookup MyGame's list, an ID test and the miss text.
 */
#include "foundation/ExpDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<ExpData> ExpDataManager::GetExpInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_expDatas, [&](const ExpData& r) { return r.ID == id; },
        "等级数据获取错误  id：", std::to_string(id));
}
