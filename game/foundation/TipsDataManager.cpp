/*
 * Finds a tip by handing MyGame's rows, an id predicate and the error text to the shared lookup.
 */
#include "foundation/TipsDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<TipsData> TipsDataManager::GetTipsData(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_tipsDatas, [&](const TipsData& r) { return r.ID == id; },
        " 小贴士数据获取错误，表格暂未有id~~~~~~~~~~~~", std::to_string(id));
}
