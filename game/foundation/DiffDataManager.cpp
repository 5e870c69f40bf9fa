/*
 * Finds a difficulty row by handing MyGame's list, an ID test and the text for a miss to the
 * shared lookup.
 */
#include "foundation/DiffDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<DiffData> DiffDataManager::GetDiffInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_diffDatas, [&](const DiffData& r) { return r.ID == id; },
        "难度数据获取失败  id：", std::to_string(id));
}
