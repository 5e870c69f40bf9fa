// HitState: a zombie's reaction to a hit on one zone for one birth: picks the hit clip, plays it
// and hands the zombie back to its ordinary update when it ends.
#pragma once
#include <string>

#include "battle/zombies/SpecialBasicHelp.h"
#include "engine/tween/Tween.h"
#include "foundation/AnimatorType.h"

class AniBankBasic;
class FsmCom;

class HitState : public SpecialBasicHelp {
public:
    explicit HitState(ZombiesBasic* zombies);

    AnimatorType hitAni = AnimatorType::None;
    AniBankBasic* AniBank = nullptr;
    bool WalkCutRun = false;
    bool IsOpenDesh = false;
    engine::Tween JituiTween;
    ::FsmCom* fsmCom = nullptr;
    SpecialBasic* specialBasicHelp = nullptr;
    float RunDelayTime = 0.f;
    float startTime = 0.f;

    // Chooses and starts the reaction to the last hit zone's tag.
    void StateMananger(const std::string& tag);
    void Dash();
    AnimatorType CommonHitState(const std::string& Hittag);
    void OnUpdate() override;
    void OnExit() override;
    GameEnum::ZombiesSpecialStaet GetZombiesSpecialStaet() override { return zombiesSpecialStaet; }
};
