// The pools the box and prize screens deal cards from: the star-1 skills, and the owned guns by
// star (1 to 3).
#pragma once
#include <memory>
#include <vector>

class GunData;
class SkillData;

// Appends one list of star-1 skills to `skills` and three lists of owned guns to `guns`.
void AppendDrawPools(std::vector<std::vector<std::shared_ptr<SkillData>>>& skills,
                     std::vector<std::vector<std::shared_ptr<GunData>>>& guns);
