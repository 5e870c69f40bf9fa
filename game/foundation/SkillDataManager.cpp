/*
 * Searches the loaded skill rows from the front, by id or by kind, and returns the first match.
 */
#include "foundation/SkillDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<SkillData> SkillDataManager::GetSkillInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_skillDatas, [&](const SkillData& r) { return r.ID == id; },
        "技能数据获取失败  skill id:", std::to_string(id));
}

// Compares the row's own SkillType column, without assuming it equals the ID.
std::shared_ptr<SkillData> SkillDataManager::GetSkillInfo(::SkillType type) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_skillDatas, [&](const SkillData& r) { return r.SkillType == type; },
        "技能数据获取失败  skill Type:", EnumName(type));
}
