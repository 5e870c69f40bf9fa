// AniBankBoss: the clip roles of a boss.
#pragma once
#include "battle/zombies/AniBank.h"

// Idle, walk, run and sleep draws become fixed; RandomDeath_From_Stroke and RandomBaotousiwang are
// still the inherited ones.
class AniBankBoss : public AniBank {
public:
    void AddAnimatorType(FsmMananger* M_FsmMananger, engine::ClipPlayer* Animation) override;
    AnimatorType RandomIdel() override;
    AnimatorType RandomWalk() override;
    AnimatorType RandomRun() override;
    AnimatorType RandomSleep() override;
    void LoadAniBaseData() override;
};
