/*
 * Sorts the skills and owned guns held by MyGame into pools of shared pointers, so the pools refer
 * to the same objects.
 */
#include "menu/rewards/DrawPools.h"

#include "foundation/GunData.h"
#include "foundation/MyGame.h"
#include "foundation/SkillData.h"

void AppendDrawPools(std::vector<std::vector<std::shared_ptr<SkillData>>>& skills,
                     std::vector<std::vector<std::shared_ptr<GunData>>>& guns) {
    MyGame* game = MyGame::Instance();
    std::vector<std::shared_ptr<SkillData>> starOne;
    for (const auto& s : game->m_skillDatas)
        if (s->Star == 1) starOne.push_back(s);
    skills.push_back(std::move(starOne));
    // A star without owned guns still adds an empty list, so star n is the nth list appended.
    for (int star = 1; star <= 3; ++star) {
        std::vector<std::shared_ptr<GunData>> owned;
        for (const auto& g : game->hasGunData)
            if (g->Star == star) owned.push_back(g);
        guns.push_back(std::move(owned));
    }
}
