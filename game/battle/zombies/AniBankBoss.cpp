#include "battle/zombies/AniBankBoss.h"

void AniBankBoss::AddAnimatorType(FsmMananger* manager, engine::ClipPlayer* animation) {
    AniBank::AddAnimatorType(manager, animation);
}
AnimatorType AniBankBoss::RandomIdel() { return AniBank::RandomIdel(); }
AnimatorType AniBankBoss::RandomWalk() { return AniBank::RandomWalk(); }
AnimatorType AniBankBoss::RandomRun() { return AniBank::RandomRun(); }
AnimatorType AniBankBoss::RandomSleep() { return AniBank::RandomSleep(); }
void AniBankBoss::LoadAniBaseData() { AniBank::LoadAniBaseData(); }
