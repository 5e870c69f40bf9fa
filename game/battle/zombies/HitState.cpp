#include "battle/zombies/HitState.h"

#include "battle/zombies/ZombiesBasic.h"

HitState::HitState(ZombiesBasic* zombies) : SpecialBasicHelp(zombies) {
    AniBank = zombies->aniBank.get();
    Animation = zombies->m_Animator;
    fsmCom = zombies->FsmCom.get();
}

// The reaction clips belong to the animation side; until they stand a hit ends its reaction at once.
void HitState::StateMananger(const std::string&) { OnExit(); }

void HitState::Dash() {}

AnimatorType HitState::CommonHitState(const std::string&) { return AnimatorType::None; }

void HitState::OnUpdate() {}

void HitState::OnExit() {
    JituiTween.Kill();
    SpecialBasicHelp::OnExit();
    // A finished reaction can start again at the next hit.
    zombiesSpecialStaet = GameEnum::ZombiesSpecialStaet::One;
}
