// ZombiesBasic: the shared parts of the hit model: head and arm loss, stuns and slows, the area
// form of a hit, the kill prediction and the health-bar and damage-number broadcasts.
#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AttackState.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "battle/zombies/Weapon.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/EventCenter.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"

using GameEnum::AniSpeedType;
using GameEnum::ZombieState;

// Takes off the part that was hit. The head goes only when hp is 0 or less, an arm once hp is at
// most half the row's Hp, so at 100 or below for a row of 200. A head hit returns early and cannot
// cost an arm.
void ZombiesBasic::Hide(const std::string& tag, float hp, const glm::vec3& pos, float dir) {
    if (tag == Tag::Head && hp <= 0.f) {
        // The renderer's enabled flag doubles as the mark that the part is still there, so effects
        // and sounds play once per life; SetNewMethod sets it again at birth.
        if (auto* h = head.Get(); h && h->Enabled()) {
            h->SetEnabled(false);
            PlayDoubleAwaredEffects();
            if (auto* fx = ParticleSystem_BaoTou.Get()) fx->Play();
            PlayZombieSound(DBMusic::DropMoney);
            PlayZombieSound(DBMusic::headshot);
            EventCenter::Send<EventTypeEnum::ShowZombiesHead>(pos, dir);
        }
        return;
    }
    const float half = 0.5f * heroesData->Hp;
    auto loseArm = [&](engine::Ref<engine::Renderer>& arm, const char* armTag, AnimatorType attack) {
        auto* r = arm.Get();
        if (!r || tag != armTag || hp > half || !r->Enabled()) return;
        // Tells the attack state that this arm's attack is gone; DefaultInfo makes a new one at
        // each birth.
        if (attackState) attackState->SetIsDie(attack, true);
        r->SetEnabled(false);
        PlayZombieSound(DBMusic::boomhead);
        if (weapon) weapon->ArmBroken(armTag);
    };
    loseArm(armL, Tag::ArmL, AnimatorType::Attack_L);
    loseArm(armR, Tag::ArmR, AnimatorType::Attack_R);
}

// Starts a sleep or a slow. A repeat of the type already running is ignored and does not extend
// it; the dead and the crawling are immune.
void ZombiesBasic::StopAniOrWaitMinusSpeed(AniSpeedType type, float seconds) {
    if (m_aniSpeedType == type || m_Hp <= 0.f || currentState == ZombieState::Crawl ||
        m_ZombieState == ZombieState::die)
        return;
    if (FsmCom) FsmCom->OnExit();
    m_aniSpeedType = type;
    if (type == AniSpeedType::MinusSpeed) {
        // An attacking zombie keeps its states, so the slow does not break off the attack.
        if (m_ZombieState != ZombieState::Attack) {
            currentState = ZombieState::SkillMiuns;
            m_ZombieState = ZombieState::SkillMiuns;
        }
        Waittime = seconds;
    } else if (type == AniSpeedType::Sleep) {
        bool crawlAttack = FsmCom && aniBank && FsmCom->GetCurStatus() == aniBank->CrawlAttack;
        if (m_ZombieState != ZombieState::Crawl && !crawlAttack) {
            Waittime = seconds;
            SkillisActive = false;
            // Only the applied state changes. The request stays as it was, so the two differ and
            // AniCut can bring the old state back afterwards.
            currentState = ZombieState::SkillStop;
        }
    }
    AuxiliaryState = ZombieState::SkillMiuns;
    // This timer clears only the marks; the animation and agent are restored by the timers in
    // Sleep and MinusSpeed.
    After(seconds, [this] {
        SkillisActive = false;
        AuxiliaryState = ZombieState::One;
        m_aniSpeedType = AniSpeedType::One;
    });
}

// Made to be called repeatedly: the first call starts the clip and the wake-up timer, later ones
// only refresh the state machine while the sleep clip is current.
void ZombiesBasic::Sleep() {
    if (!SkillisActive) {
        SkillisActive = true;
        if (aniBank) PlayRole(aniBank->sleep);
        After(Waittime, [this] {
            auto* agent = m_NavMeshAgent.Get();
            if (agent && agent->Enabled() && point) agent->SetDestination(point->Position());
            // Without this an attack cut short by the sleep would leave AniCut's Attack case
            // blocked.
            IsLock = false;
        });
    } else if (FsmCom && aniBank && FsmCom->GetCurStatus() == aniBank->sleep) {
        FsmCom->ReUpDate();
    }
}

void ZombiesBasic::MinusSpeed() {
    if (SkillisActive) return;
    SkillisActive = true;
    if (FsmCom) FsmCom->OnMnus();
    auto* agent = m_NavMeshAgent.Get();
    // The agent is stopped completely, then gets back the speed stored at birth, such as 110, and
    // not a newly computed one.
    if (agent && agent->Enabled()) agent->SetSpeed(0.f);
    After(Waittime, [this] {
        if (FsmCom) FsmCom->RecoverMinus();
        auto* a = m_NavMeshAgent.Get();
        if (a && a->Enabled()) a->SetSpeed(MoveOrWalkspeed);
        IsLock = false;
    });
}

void ZombiesBasic::Dmage(float damge, bool isAwared) { Hit(damge, isAwared); }

void ZombiesBasic::ShowDmageText(float damage, bool isdie, const glm::vec3& pos) {
    EventCenter::Send<EventTypeEnum::ShowZombiesHitDamage>(damage, isdie, pos);
}

// Fission and One rows always answer false. A Resurgence row answers false until its ability has
// left state One, and from then on ResurgenceHp is what counts. With 30 points left, 30 damage
// gives true and 29 false; a pool already at 0 gives false.
bool ZombiesBasic::GetIsDie(float damage) {
    SpecialEnemy special = heroesData->Special;
    if (special == SpecialEnemy::Fission || special == SpecialEnemy::One) return false;
    float hp = m_Hp;
    if (special == SpecialEnemy::Resurgence) {
        SpecialBasic* ability = specialZombiesBasic
                                    ? specialZombiesBasic->GetZombiesSpecialStaet(SpecialEnemy::Resurgence)
                                    : nullptr;
        if (!ability || ability->zombiesSpecialStaet == GameEnum::ZombiesSpecialStaet::One) return false;
        hp = ResurgenceHp;
    }
    return hp > 0.f && hp - damage <= 0.f;
}

// With isUseFalse unset the event carries a null zombie, so listeners must accept one. Without an
// anchor the zombie's own position is sent.
void ZombiesBasic::ShowHp(float dir, bool isUseFalse) {
    engine::Transform* anchor = sliderHp.Get();
    glm::vec3 at = anchor ? anchor->Position() : GetTransform()->Position();
    EventCenter::Send<EventTypeEnum::ShowZombiesHp>(isUseFalse ? this : nullptr, at, dir);
}
