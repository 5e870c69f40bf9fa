/*
 * Looks through the damage rows held by MyGame for one of the given gun kind; the log shows the
 * kind by name.
 */
#include "foundation/DamageDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<DamageData> DamageDataManager::GetDamageInfo(::WeaponType type) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_damageData, [&](const DamageData& r) { return r.WeaponType == type; },
        "伤害数据获取失败  weapontype：", EnumName(type));
}
