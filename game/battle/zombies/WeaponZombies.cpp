/*
 * Puts a Weapon between shots and the zombie, and plays the weapon's clips in place of the plain
 * ones. WeaponInfo creates it, Hit sends it the shots tagged as weapon while it has hit points,
 * and AniCut asks it for the idle, run, walk and attack roles. Rows without a WeaponID get no
 * weapon object and fall through to the Zombies behaviour.
 */
#include "battle/zombies/WeaponZombies.h"

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/Weapon.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombieState;

void WeaponZombies::WeaponInfo() {
    if (heroesData->WeaponID != 0) weapon = std::make_unique<::Weapon>(weaponL.Get(), weaponR.Get(), this);
}

void WeaponZombies::WeaponDamage(float damage) {
    if (weapon) weapon->SufferDamage(damage);
}

void WeaponZombies::Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                        float dir) {
    if (m_Hp <= 0.f) return;
    // A shot on the weapon costs the zombie nothing, even the one that breaks it; once it is
    // broken, the same tag goes to Zombies::Hit.
    if (tag == Tag::Weapon && weapon && weapon->hP > 0.f) {
        weapon->SufferDamage(damage);
        return;
    }
    Zombies::Hit(tag, damage, pos, isAwared, dir);
}

void WeaponZombies::Hide(const std::string& tag, float hp, const glm::vec3& pos, float dir) {
    // A weapon whose id gives zero hit points does not hold parts back either.
    if (!weapon || weapon->hP <= 0.f) ZombiesBasic::Hide(tag, hp, pos, dir);
}

void WeaponZombies::StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds) {
    if (m_Hp <= 0.f) return;
    if (FsmCom) FsmCom->OnExit();
    m_aniSpeedType = type;
    if (type == GameEnum::AniSpeedType::MinusSpeed) {
        // A slow during an attack leaves the state at Attack, though Waittime and AuxiliaryState
        // are still set.
        if (m_ZombieState != ZombieState::Attack) {
            currentState = ZombieState::SkillMiuns;
            m_ZombieState = ZombieState::SkillMiuns;
        }
        Waittime = seconds;
    } else if (type == GameEnum::AniSpeedType::Sleep) {
        bool crawlAttack = FsmCom && aniBank && FsmCom->GetCurStatus() == aniBank->CrawlAttack;
        if (m_ZombieState != ZombieState::Crawl && !crawlAttack) {
            Waittime = seconds;
            SkillisActive = false;
            currentState = ZombieState::SkillStop;
        }
    }
    AuxiliaryState = ZombieState::SkillMiuns;
    // The end clears SkillisActive as the base does, so a later slow slows an armed zombie too.
    After(seconds, [this] {
        SkillisActive = false;
        AuxiliaryState = ZombieState::One;
        m_aniSpeedType = GameEnum::AniSpeedType::One;
    });
}

void WeaponZombies::AniCut() {
    if (m_ZombieState == currentState || !aniBank) return;
    if (!weapon) {
        Zombies::AniCut();
        return;
    }
    switch (m_ZombieState) {
        case ZombieState::Idel:
            PlayRole(weapon->WeaponIdel());
            break;
        case ZombieState::Run:
            PlayRole(weapon->WeaponRun());
            currentState = ZombieState::Run;
            break;
        case ZombieState::Walk:
            PlayRole(weapon->WeaponWalk());
            currentState = ZombieState::Walk;
            break;
        case ZombieState::Attack: {
            // Read before currentState is overwritten below: a crawler strikes with the plain
            // CrawlAttack clip even when armed.
            bool crawling = currentState == ZombieState::Crawl;
            PlayRole(crawling ? aniBank->CrawlAttack : weapon->WeaponAttack());
            if (!crawling) PreviousCutState = ZombieState::Attack;
            if (auto* agent = m_NavMeshAgent.Get()) agent->SetEnabled(false);
            IsLock = true;
            currentState = ZombieState::Attack;
            break;
        }
        case ZombieState::Cure:
            PlayRole(aniBank->Cure);
            // Cure is recorded once its clip really plays; until then currentState differs and the
            // next call tries again.
            if (ClipIsPlaying(aniBank->Cure) && m_ZombieState == ZombieState::Cure) {
                currentState = ZombieState::Cure;
                if (FsmCom) FsmCom->OnExit();
            }
            break;
        case ZombieState::Summon:
        // Nothing is played for these here, and they are not passed on to Zombies::AniCut.
        case ZombieState::Born:
            break;
        default:
            Zombies::AniCut();
            break;
    }
}
