/*
 * A contact or the fuse started by Boom ends in SetPos, which explodes once until the next launch
 * clears HaveBoom.
 */
#include "battle/hero/Grenade.h"

#include "engine/core/GameObject.h"
#include "foundation/SkillData.h"

namespace {
constexpr float kHandRadius = 80.f, kLaunchRadius = 40.f, kFuseSeconds = 2.f;
}

void Grenade::Boom(engine::GameObject* particle, float d) {
    BoomParticle = particle;
    if (d == 0) return;
    // Cleared before the restart: a fuse stopped midway leaves `wait` true, and Fuse would then
    // return at once.
    wait = false;
    damage = d;
    StopRoutine("Fuse");
    StartRoutine("Fuse", Fuse());
    HaveBoom = false;
}

engine::Routine Grenade::Fuse() {
    if (wait) co_return;
    wait = true;
    co_await engine::WaitSeconds(kFuseSeconds);
    SetPos();
}

void Grenade::SetPos() {
    if (HaveBoom) return;
    HaveBoom = true;
    MySkill = SkillRow(SkillType::Grenade);
    if (MySkill) Damage = SkillData::LevelValue(MySkill->Hurt, MySkill->FinalHurt, SkillLevel(*MySkill));
    // The object's name picks the launched kind: a launch damage of 50 hits for 100 within 40
    // units.
    if (GetGameObject()->Name().find("LiuDan") != std::string::npos)
        SetHit(2 * damage, kLaunchRadius);
    else
        SetHit(Damage, kHandRadius);
    PlayBurst();
    ShakeAndSound(DBMusic::Grenade_Explosion);
    StopRoutine("Fuse");
    wait = false;
    GetGameObject()->SetActive(false);
}
