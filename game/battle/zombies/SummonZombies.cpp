/*
 * Drives a boss through a fixed order of checks each tick: stop, death, slow, hit reaction, then
 * movement. OnUpdate returns at the first check that applies, so StateMananger runs when none
 * does; it calls RunMove, which walks to the slot in point and switches to Attack, or to die for a
 * Destruction row, once within heroesData->Dir.
 */
#include "battle/zombies/SummonZombies.h"

#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/HitState.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

void SummonZombies::OnUpdate() {
    if (m_Stop) return;
    if (m_ZombieState == ZombieState::die) {
        AniCut();
        return;
    }
    // Running out of hit points becomes die on the same tick, so AniCut already sees the death
    // state.
    if (m_ZombieState == ZombieState::blowUp || m_Hp <= 0.f) {
        m_ZombieState = ZombieState::die;
        AniCut();
        return;
    }
    if (AuxiliaryState == ZombieState::SkillMiuns) {
        Sleep();  // a slow stops it like a freeze
        return;
    }
    // A hit reaction in state One is started with hitTag, an Active one is ticked, and in other
    // states the tick is simply used up.
    if (M_hit == ZombieState::Hit && HitState) {
        ZombiesSpecialStaet s = HitState->GetZombiesSpecialStaet();
        if (s == ZombiesSpecialStaet::One)
            HitState->StateMananger(hitTag);
        else if (s == ZombiesSpecialStaet::Active)
            HitState->OnUpdate();
        return;
    }
    if (FsmCom) FsmCom->ReUpDate();
    StateMananger();
}

void SummonZombies::StateMananger() {
    if (m_ZombieState == ZombieState::Attack) {
        AniCut();
        return;
    }
    if (IsLock) return;
    RunMove();
    if (m_ZombieState == ZombieState::Walk || m_ZombieState == ZombieState::Run) AniCut();
}

void SummonZombies::RunMove() {
    engine::Transform* slot = point.Get();
    // No slot gives distance 0, which would read as arrival, hence the !slot return below.
    float d = slot ? glm::distance(slot->Position(), GetTransform()->Position()) : 0.f;
    if (m_ZombieState == MovezombieState) RayTriggle();
    if (m_ZombieState == ZombieState::Shout || !slot) return;
    // A distance equal to Dir counts as arrived.
    if (d > heroesData->Dir) {
        // The destination is sent on the tick that enters the moving state, not on each tick of
        // the walk.
        if (m_ZombieState != MovezombieState) {
            if (auto* agent = m_NavMeshAgent.Get(); agent && agent->Enabled()) {
                agent->SetSpeed(0.f);
                agent->SetDestination(slot->Position());
            }
            m_ZombieState = MovezombieState;
        }
        return;
    }
    // The slot is taken whether or not it is free.
    if (auto* slots = HeroMananger::_HeroMananger.Get()) {
        if (heroesData->AttackType == ::AttackType::Long)
            slots->SetLongPoint(slot, false);
        else
            slots->GetSetAttackPoint(true, slot);
    }
    if (heroesData->Special == SpecialEnemy::Destruction) {
        ZiBaoAttack = true;
        m_ZombieState = ZombieState::die;
    } else {
        m_ZombieState = ZombieState::Attack;
    }
    engine::Tweens::Rotate(GetTransform(), {0.f, -55.83f, 0.f}, 0.5f, engine::RotateMode::Fast);
}

void SummonZombies::NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                              float dir) {
    SinglePoolHit(tag, damage, pos, isAwared, dir);
}
