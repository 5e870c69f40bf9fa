// The lobby on a returning player's save that holds no cards, no levels and no new marks, for the
// screens that hand cards out.
#pragma once
#include "game/menu/progression/ProgressionFixture.h"

class CardRewardFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        save.WeaponCardNumList.assign(27, 0);
        save.WeaponLevelList.assign(27, 0);
        save.NewNewWeapon.assign(27, 0);
        save.SkillCardNumList.assign(11, 0);
        save.SkillLevelList.assign(11, 0);
        save.NewNewSkill.assign(11, 0);
        save.NeedShowTutorial = false;
    }
};
