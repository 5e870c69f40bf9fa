/*
 * Narrows the roles of AniBank to fixed choices for a boss. Both overrides that assign roles call
 * the AniBank version first and then overwrite, so the boss values win.
 */
#include "battle/zombies/AniBankBoss.h"

#include "battle/zombies/FsmMananger.h"

void AniBankBoss::AddAnimatorType(FsmMananger* manager, engine::ClipPlayer* animation) {
    AniBank::AddAnimatorType(manager, animation);
    // Bosses have no knock-back, and always the first head-shot and ordinary deaths.
    if (manager) manager->RemoveAni(AnimatorType::Jitui_1);
    // Assigned after the base call, which could otherwise replace them.
    Baotou = AnimatorType::Baotousiwang_01;
    Death_From_Stroke = AnimatorType::Death_From_Stroke_1;
}
AnimatorType AniBankBoss::RandomIdel() { return AnimatorType::Idle_1; }
AnimatorType AniBankBoss::RandomWalk() { return AnimatorType::Walk_1; }
AnimatorType AniBankBoss::RandomRun() { return AnimatorType::Run_1; }
AnimatorType AniBankBoss::RandomSleep() { return AnimatorType::Sleep_1; }
void AniBankBoss::LoadAniBaseData() {
    AniBank::LoadAniBaseData();
    DaiGongji = AnimatorType::Idle_1;
}
