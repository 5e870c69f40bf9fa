/*
 * Runs one hit reaction at a time. StateMananger turns the tag of the hit zone into a clip or a
 * dash and marks the reaction Active; OnUpdate waits for its end and resets everything for the
 * next hit. Setting the zombie's M_hit back to One is what ends the reaction for the zombie. A
 * clip ends by time, a dash by the state of its special ability.
 */
#include "battle/zombies/HitState.h"

#include "battle/flow/ReadWave.h"
#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "foundation/Tag.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

// The bank, animator and FsmCom are read once here, so the zombie must have them before it builds
// its HitState.
HitState::HitState(ZombiesBasic* zombies) : SpecialBasicHelp(zombies) {
    AniBank = zombies->aniBank.get();
    Animation = zombies->m_Animator;
    fsmCom = zombies->FsmCom.get();
}

// An unknown tag leaves hitAni as it was. StateMananger gets this far only with None, so such a
// hit ends without a clip.
AnimatorType HitState::CommonHitState(const std::string& Hittag) {
    if (!AniBank) return hitAni;
    if (Hittag == "L" || Hittag == "armL") hitAni = AniBank->attackhitL;
    if (Hittag == "R" || Hittag == "armR") hitAni = AniBank->attackhitR;
    if (Hittag == Tag::middle || Hittag == Tag::Head) hitAni = AniBank->attackhitM;
    return hitAni;
}

void HitState::Dash() {
    WalkCutRun = true;  // one roll per life, also when it fails
    int n = engine::Random::RangeInclusive(0, 10);
    auto* reader = ReadWave::_readWave.Get();
    int ratio = reader && reader->WaveDataStage ? reader->WaveDataStage->RunRatio : -1;
    // The roll has eleven outcomes, 0 to 10: a RunRatio of 3 wins on 0, 1, 2 and 3, and 10 always
    // wins. Without wave data the ratio is -1 and never wins.
    if (ratio >= n && m_ZombiesBasic->specialZombiesBasic) {
        if (fsmCom) fsmCom->OnStop();
        IsOpenDesh = true;
        specialBasicHelp = m_ZombiesBasic->specialZombiesBasic->TriggleEvent(SpecialEnemy::Dash);
    }
    // Set after a failed roll too: with no clip and no dash, the next OnUpdate falls through to
    // the reset.
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
}

void HitState::StateMananger(const std::string& tag) {
    ZombiesBasic* z = m_ZombiesBasic;
    const ZombiesData& row = *z->heroesData;
    if (tag == "Weapon") {  // a hit on the carried weapon causes no reaction
        z->M_hit = ZombieState::One;
        return;
    }
    if (z->M_hit == ZombieState::Invincible) return;
    auto* specials = z->specialZombiesBasic.get();
    if (row.Special == SpecialEnemy::Invincible && specials) {
        SpecialBasic* inv = specials->GetZombiesSpecialStaet(SpecialEnemy::Invincible);
        // One means not used yet; SpecialInvincible::OnStart leaves it at Exit, so later hits go
        // on to the normal reaction.
        if (inv && inv->zombiesSpecialStaet == ZombiesSpecialStaet::One) {
            specials->TriggleEvent(row.Special);
            return;
        }
    }
    if (auto* agent = z->m_NavMeshAgent.Get(); agent && agent->Enabled()) agent->SetSpeed(0.f);
    // A running reaction is not restarted by another hit.
    if (zombiesSpecialStaet != ZombiesSpecialStaet::One || hitAni != AnimatorType::None) return;
    if ((row.Special == SpecialEnemy::Cure || row.Special == SpecialEnemy::Summon) && specials)
        specials->CoerceStop();

    // Attacking or shouting zombies, bosses and special zombies skip the run and knock-back clips
    // below. They use the zone clip, or the dash roll if they are walking and have not rolled yet.
    const bool branchA = z->currentState == ZombieState::Attack || z->currentState == ZombieState::Shout ||
                         row.Boos_Critters == GameEnum::Boos_Critters::Boss || z->IsSpecialZombies;
    if (branchA) {
        if (!WalkCutRun && z->m_ZombieState == ZombieState::Walk)
            Dash();
        else
            CommonHitState(tag);
    } else if (z->m_ZombieState == ZombieState::Run && AniBank) {
        AnimatorType clip =
            engine::Random::RangeInclusive(0, 1) == 1 ? AniBank->Run_Get_Hit_L_1 : AniBank->Run_Get_Hit_R_1;
        if (!z->HasClip(clip)) clip = AnimatorType::Get_hit_1;
        hitAni = clip;
        RunDelayTime = z->ClipLength(clip);
        if (fsmCom) fsmCom->OnExit();
    } else if (z->m_ZombieState == ZombieState::Walk && !WalkCutRun) {
        Dash();
    } else if (z->m_ZombieState == ZombieState::Walk && !IsOpenDesh && AniBank) {
        if (AniBank->jitui == AnimatorType::None)
            CommonHitState(tag);
        else
            hitAni = AniBank->jitui;
    }
    if (hitAni != AnimatorType::None) {
        if (fsmCom) fsmCom->OnStop();
        if (auto* a = Animation.Get()) a->Play(AniName(hitAni));
        RunDelayTime = z->ClipLength(hitAni);
        // The end is measured from here: a 0.8 second clip started at 12.0 holds the zombie until
        // 12.8.
        startTime = AniNow();
        if (fsmCom) fsmCom->OnExit();
        zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    } else if (zombiesSpecialStaet == ZombiesSpecialStaet::One) {
        // A zone that maps to no clip ends the reaction at once rather than freezing the zombie.
        z->M_hit = ZombieState::One;
    }
}

void HitState::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    // A dash has no clip time here; the reaction lasts as long as its special stays Active.
    if (IsOpenDesh && specialBasicHelp) {
        if (specialBasicHelp->GetZombiesSpecialStaet() == ZombiesSpecialStaet::Active) return;
    } else if (hitAni != AnimatorType::None && AniNow() < startTime + RunDelayTime) {
        if (fsmCom) fsmCom->OnExit();
        if (auto* a = Animation.Get(); a && AniBank) a->CrossFadeQueued(AniName(AniBank->idel));
        return;
    }
    // Must come before the next line, which may overwrite currentState with One.
    if (hitAni == AnimatorType::Jitui_1) z->m_ZombieState = z->currentState;
    if (z->currentState != ZombieState::Attack) z->currentState = ZombieState::One;
    hitAni = AnimatorType::None;
    z->M_hit = ZombieState::One;
    IsOpenDesh = false;
    zombiesSpecialStaet = ZombiesSpecialStaet::One;
    RunDelayTime = 0.f;
}

void HitState::OnExit() {
    JituiTween.Kill();
    zombiesSpecialStaet = ZombiesSpecialStaet::One;
    if (m_ZombiesBasic) m_ZombiesBasic->M_hit = ZombieState::One;
}
