/*
 * Finds a prize-wheel slot by scanning MyGame's prize list for its ID, so row order does not
 * matter.
 */
#include "foundation/PrizeDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<PrizeData> PrizeDataManager::GetPrizeInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_prizeDatas, [&](const PrizeData& r) { return r.ID == id; },
        "转盘数据获取错误  id:", std::to_string(id));
}
