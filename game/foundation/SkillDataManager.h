// Skill rows by id or by kind. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/SkillData.h"

class SkillDataManager {
public:
    static std::shared_ptr<SkillData> GetSkillInfo(int id);
    static std::shared_ptr<SkillData> GetSkillInfo(::SkillType type);
};
