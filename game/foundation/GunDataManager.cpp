/*
 * Finds a gun row by id in the gun table held by MyGame.
 */
#include "foundation/GunDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<GunData> GunDataManager::GetGunInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_gunData, [&](const GunData& r) { return r.ID == id; }, "枪数据获取错误  id：",
        std::to_string(id));
}
