/*
 * Implements the zombies' special abilities, each working directly on its owner's state, clips and
 * effects. Destruction and Fission kill the zombie at once, while Dash and Invincible end through
 * a timer. Cure, Summon and Flame alternate between a cooldown of CollingTime and a use of
 * WaitTime. Resurgence and Crawl follow their clips, then mark themselves Exit and leave the
 * zombie's list. Abilities that replace the zombie's state save the old one first, and Cure,
 * Summon and Resurgence put it back themselves.
 */
#include "battle/zombies/SpecialAbilities.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniStates.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HitState.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/ZombiesData.h"

using GameEnum::SpecialDataDisposeStaet;
using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

namespace {
// Runs `fn` after `seconds` of scaled time unless the zombie is reborn or gone meanwhile.
void Wait(ZombiesBasic* z, float seconds, std::function<void()> fn) {
    // The zombie object is reused across births, so a timer left from an earlier life must not act
    // on the next one.
    int birth = z->BirthCount;
    // The tween serves purely as a timer; its running value goes nowhere.
    engine::Tweens::Value(0.f, seconds, seconds, nullptr)
        .SetEase(engine::Ease::Linear)
        .SetTarget(z)
        .OnComplete([z, birth, fn = std::move(fn)] {
            if (z->BirthCount == birth) fn();
        });
}

engine::ClipPlayer* Player(ZombiesBasic* z) { return z->m_Animator.Get(); }

void ExitFsm(ZombiesBasic* z) {
    if (z->FsmCom) z->FsmCom->OnExit();
}

void StopFsm(ZombiesBasic* z) {
    if (z->FsmCom) z->FsmCom->OnStop();
}

void CrossFade(ZombiesBasic* z, AnimatorType clip, float fade = engine::ClipPlayer::kDefaultFade) {
    if (auto* a = Player(z); a && clip != AnimatorType::None) a->CrossFade(AniName(clip), fade);
}

void StopAgent(ZombiesBasic* z) {
    if (auto* agent = z->m_NavMeshAgent.Get(); agent && agent->Enabled()) agent->SetSpeed(0.f);
}

void Particles(const engine::Ref<engine::ParticleSystem>& fx, bool on) {
    if (auto* p = fx.Get()) on ? p->Play() : p->Stop();
}

// Removes the last entry whatever it is, so an ability that calls this must be the one at the
// back.
void PopSpecial(ZombiesBasic* z) {
    if (!z->SpecialEnemyList.empty()) z->SpecialEnemyList.pop_back();
}

float Now() { return AniNow(); }
}  // namespace

float AbilityTickStep() { return engine::Time::FixedDeltaTime() * engine::Time::TimeScale(); }

// ---- Destruction, Dash, Invincible ----------------------------------------------------------

void SpecialDestruction::OnStart() {
    Destruction();
    m_ZombiesBasic->m_Hp = 0.f;
    m_ZombiesBasic->m_ZombieState = ZombieState::die;
    zombiesSpecialStaet = ZombiesSpecialStaet::Exit;
}

// Ends the zombie without going through damage: state and health are set together before the
// effect and sound start.
void SpecialDestruction::Destruction() {
    ZombiesBasic* z = m_ZombiesBasic;
    z->m_ZombieState = ZombieState::die;
    z->m_Hp = 0.f;
    z->SetNewMethod(false);
    Particles(z->ParticleSystem_destruction, true);
    z->PlayZombieSound(DBMusic::Grenade_Explosion);
}

void SpecialDash::OnStart() {
    if (auto* a = Player(m_ZombiesBasic)) a->Play();
    DashRun();
    // HitState::OnUpdate holds the zombie while this is Active; the timer started in DashRun turns
    // it to Exit.
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    ExitFsm(m_ZombiesBasic);
}

void SpecialDash::DashRun() {
    ZombiesBasic* z = m_ZombiesBasic;
    ExitFsm(z);
    z->MovezombieState = ZombieState::Run;  // for the rest of the life
    // HitState::StateMananger set the speed to 0 for the hit that led here, so it has to be raised
    // again. RunSpeed 4 with AniScale 0.5 gives 2.
    if (auto* agent = z->m_NavMeshAgent.Get(); agent && agent->Enabled())
        agent->SetSpeed(z->heroesData->RunSpeed * z->AniScale);
    AnimatorType clip = AnimatorType::None;
    if (z->aniBank)
        clip = z->heroesData->Boos_Critters == GameEnum::Boos_Critters::Critters ? z->aniBank->Shot
                                                                                 : z->aniBank->Dash;
    // Without the clip the wait stays 0 and the dash reaction has nothing to wait for, but the
    // running state and speed remain.
    float wait = 0.f;
    if (z->HasClip(clip)) {
        if (z->FsmCom) z->FsmCom->CutAniPlay(clip);
        wait = z->ClipLength(clip);
    }
    ExitFsm(z);
    z->PlayZombieSound(DBMusic::rage_a);
    // The callback holds `this`, so the ability must live at least until the timer ends or the
    // zombie is reborn.
    Wait(z, wait, [this] { zombiesSpecialStaet = ZombiesSpecialStaet::Exit; });
}

void SpecialInvincible::OnStart() {
    ZombiesBasic* z = m_ZombiesBasic;
    zombiesSpecialStaet = ZombiesSpecialStaet::Exit;  // never again in this life
    // While this is set, HitState::StateMananger returns before choosing a reaction.
    z->M_hit = ZombieState::Invincible;
    z->currentState = ZombieState::One;
    z->PlayEffects(true);
    // CollingTime is the length of the protection here, not a pause between uses as in the
    // repeating abilities.
    Wait(z, z->heroesData->CollingTime, [this, z] {
        OnExit();
        z->PlayEffects(false);
    });
}

// ---- the repeating three --------------------------------------------------------------------

SpecialCure::SpecialCure(ZombiesBasic* zombies) : SpecialRepeating(zombies) {
    const ZombiesData& row = *zombies->heroesData;
    // A row with both a summon and a long-attack clip takes the length of the latter, even for a
    // Cure row. Only otherwise does the bank's cure clip count, and with neither, WaitTime keeps
    // its initial value.
    if (row.SummonAni != AnimatorType::None && row.LongAttackAni != AnimatorType::None)
        WaitTime = zombies->ClipLength(row.LongAttackAni);
    else if (row.Special == SpecialEnemy::Cure && zombies->aniBank &&
             zombies->aniBank->Cure != AnimatorType::None)
        WaitTime = zombies->ClipLength(zombies->aniBank->Cure);
}

void SpecialCure::OnStart() {
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    AddTime = 0.f;
    // DisposeData is the cooldown phase and WaitExit the phase of use; the zombie starts with a
    // full cooldown.
    specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
    ExitFsm(m_ZombiesBasic);
}

void SpecialCure::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    AddTime += AbilityTickStep();
    // With a CollingTime of 5 and a step of 0.02, a use begins after about 250 ticks.
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::DisposeData &&
        AddTime >= z->heroesData->CollingTime) {
        // Must be saved before the next line overwrites it, since the end of the use restores it.
        CurrzombieState = z->m_ZombieState;
        z->m_ZombieState = ZombieState::Cure;
        AddTime = 0.f;
        specialDataDisposeStaet = SpecialDataDisposeStaet::WaitExit;
        AcTime = Now();
        z->AniCut();
        ExitFsm(z);
    }
    // Tested in the same tick as the start, so a WaitTime of 0 ends the use at once. The cooldown
    // counts ability steps, while this phase compares clock readings.
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::WaitExit && Now() - AcTime >= WaitTime) {
        z->m_ZombieState = CurrzombieState;
        z->currentState = ZombieState::One;
        AddTime = 0.f;
        specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
        z->AniCut();
    }
}

SpecialSummon::SpecialSummon(ZombiesBasic* zombies) : SpecialRepeating(zombies) {
    const ZombiesData& row = *zombies->heroesData;
    // Other rows leave WaitTime at its initial value; there is no second choice of clip as in
    // SpecialCure.
    if (row.SummonAni != AnimatorType::None && row.LongAttackAni != AnimatorType::None)
        WaitTime = zombies->ClipLength(row.LongAttackAni);
}

void SpecialSummon::OnStart() {
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    AddTime = 0.f;
    specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
}

void SpecialSummon::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    AddTime += AbilityTickStep();
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::DisposeData) {
        if (AddTime >= z->heroesData->CollingTime) {
            StopFsm(z);
            CurrzombieState = z->m_ZombieState;
            z->m_ZombieState = ZombieState::Summon;
            specialDataDisposeStaet = SpecialDataDisposeStaet::WaitExit;
            z->AniCut();
            ExitFsm(z);
            // AddTime now counts the use itself, so it has to start again from 0.
            AddTime = 0.f;
        }
        return;  // the end of a use is tested from the next tick
    }
    // Counted in ability steps rather than by Now() as in SpecialCure, and strictly greater: a
    // WaitTime of 2 with a step of 0.02 takes just over 100 ticks.
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::WaitExit && AddTime > WaitTime) {
        z->m_ZombieState = CurrzombieState;
        z->currentState = ZombieState::One;
        specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
        z->AniCut();
        AddTime = 0.f;
    }
}

SpecialFlame::SpecialFlame(ZombiesBasic* zombies) : SpecialRepeating(zombies) {
    AnimatorType clip = zombies->aniBank ? zombies->aniBank->penHuo : AnimatorType::None;
    // Without the clip WaitTime is left alone, as there is no length to read.
    if (!zombies->HasClip(clip)) {
        specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
        return;
    }
    WaitTime = zombies->ClipLength(clip);
}

void SpecialFlame::OnStart() {
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    AddTime = 0.f;
    specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
    ExitFsm(m_ZombiesBasic);
}

void SpecialFlame::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    AddTime += AbilityTickStep();
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::DisposeData &&
        AddTime >= z->heroesData->CollingTime) {
        specialDataDisposeStaet = SpecialDataDisposeStaet::WaitExit;
        // Only the clip changes. m_ZombieState is not touched, so the end of the use has nothing
        // to restore.
        if (z->aniBank) CrossFade(z, z->aniBank->penHuo);
        AddTime = 0.f;
        AcTime = Now();  // the zombie keeps attacking
    }
    if (specialDataDisposeStaet == SpecialDataDisposeStaet::WaitExit && Now() - AcTime >= WaitTime) {
        AddTime = 0.f;
        specialDataDisposeStaet = SpecialDataDisposeStaet::DisposeData;
    }
}

// ---- Resurgence, Crawl ----------------------------------------------------------------------

void SpecialResurgence::OnStart() {
    ZombiesBasic* z = m_ZombiesBasic;
    StopFsm(z);
    ExitFsm(z);
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    z->ResurgenceHp = z->heroesData->Hp;  // a second pool that takes every hit now
    // Taken from currentState and written to m_ZombieState once the zombie has risen.
    CurrStaet = z->currentState;
    z->m_ZombieState = ZombieState::Resurgence;
    AddTime = 0.f;
    WaitResurgebcxceTime = z->heroesData->CollingTime;
    Particles(z->ParticleSystem_Resurgence, true);
    CrossFade(z, AnimatorType::Daijidunxia);
    ExitFsm(z);
    z->PlayZombieSound(DBMusic::dunxia_a);
    z->LoopAudio(DBMusic::fuhuo_a, true);
}

void SpecialResurgence::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    // Healing starts only when the falling clip has ended.
    if (z->ClipIsPlaying(AnimatorType::Daijidunxia)) return;
    const ZombiesData& row = *z->heroesData;
    StopAgent(z);
    // Not multiplied by the time scale, unlike AbilityTickStep.
    const float step = engine::Time::FixedDeltaTime();
    AddTime += step;
    // Spreads full health over the waiting time: 100 health, 4 seconds and a step of 0.02 give 0.5
    // per tick, full after 200 ticks. The test avoids dividing by 0; with no waiting time the
    // zombie goes straight on to rising.
    if (WaitResurgebcxceTime > 0.f) z->m_Hp += step / WaitResurgebcxceTime * row.Hp;
    if (AddTime < WaitResurgebcxceTime && z->m_Hp < row.Hp) {
        AnimatorType await = z->aniBank ? z->aniBank->AwaitResurgence : AnimatorType::Dunxiadaiji;
        // Started only when not already playing, or the fade would begin again on every tick.
        if (!z->ClipIsPlaying(await)) CrossFade(z, await, 0.1f);
        return;
    }
    z->AniCut();
    AnimatorType rise = z->aniBank ? z->aniBank->Resurgence : AnimatorType::Dunxiazhanqi;
    // Until the rising clip is seen playing, the zombie stays in Resurgence and this is tried
    // again next tick.
    if (!z->ClipIsPlaying(rise)) return;
    z->m_ZombieState = CurrStaet;
    z->currentState = ZombieState::One;
    // Healing goes on during those retries and may overshoot, so health is set to the exact full
    // value.
    z->m_Hp = row.Hp;
    zombiesSpecialStaet = ZombiesSpecialStaet::Exit;
    z->IsLock = false;
    z->StopLoopAudio();
    Particles(z->ParticleSystem_Resurgence, false);
    // Closes the second pool opened in OnStart.
    z->ResurgenceHp = 0.f;
    PopSpecial(z);
}

void SpecialResurgence::OnExit() { Particles(m_ZombiesBasic->ParticleSystem_Resurgence, false); }

void SpecialCrawl::OnStart() {
    ZombiesBasic* z = m_ZombiesBasic;
    // A hit reaction still running is cut off first, so that it does not compete with the fall for
    // the clip.
    if (z->HitState) z->HitState->OnExit();
    StopFsm(z);
    zombiesSpecialStaet = ZombiesSpecialStaet::Active;
    // Opens a second pool as SpecialResurgence does, but this ability does not clear it when it
    // ends.
    z->ResurgenceHp = z->heroesData->Hp;
    // Not undone in OnUpdate, so crawling outlasts the ability.
    z->MovezombieState = ZombieState::Crawl;
    StopAgent(z);
    CrossFade(z, AnimatorType::Daijipaxia);
    ExitFsm(z);
}

void SpecialCrawl::OnUpdate() {
    ZombiesBasic* z = m_ZombiesBasic;
    // The ability lasts exactly as long as the falling clip; after that the zombie is handed back
    // through AniCut.
    if (z->ClipIsPlaying(AnimatorType::Daijipaxia)) return;
    zombiesSpecialStaet = ZombiesSpecialStaet::Exit;
    PopSpecial(z);
    z->AniCut();
}

// ---- Fission, Snake -------------------------------------------------------------------------

void SpecialFission::OnStart() {
    // State and health are set together, as in SpecialDestruction, but without effect or sound.
    m_ZombiesBasic->m_ZombieState = ZombieState::die;
    m_ZombiesBasic->m_Hp = 0.f;
    ExitFsm(m_ZombiesBasic);
}

void SpecialSnake::OnStart() {
    ZombiesBasic* z = m_ZombiesBasic;
    StopFsm(z);
    ExitFsm(z);
    CurrStaet = z->currentState;
    // The Born state marks the rise; zombiesSpecialStaet is left as it was.
    z->m_ZombieState = ZombieState::Born;
    Particles(z->ParticleSystem_Born, true);
    if (z->aniBank) CrossFade(z, z->aniBank->Born);
    ExitFsm(z);
}

// Stops the effect only; the zombie's state stays as it is.
void SpecialSnake::OnExit() { Particles(m_ZombiesBasic->ParticleSystem_Born, false); }
