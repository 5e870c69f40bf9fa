/*
 * The first contact reads the stun length, stuns, shows the burst and flash, then switches the
 * bomb off; HaveBoom blocks later contacts.
 */
#include "battle/hero/FlashBomb.h"

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "foundation/SkillData.h"

void FlashBomb::SetPos() {
    if (HaveBoom) return;
    HaveBoom = true;
    MySkill = SkillRow(SkillType::FlashBomb);
    // Without a row, Length stays as it was.
    if (MySkill) Length = SkillData::LevelValue(MySkill->Length, MySkill->FinalLength, SkillLevel(*MySkill));
    SetStun(Length);
    PlayBurst();
    CharacterControllerr* hero = CharacterControllerr::Instance();
    if (hero) hero->FlashEffect();
    ShakeAndSound(DBMusic::FlashBomb);
    GetGameObject()->SetActive(false);
}
