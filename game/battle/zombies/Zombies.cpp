/*
 * Runs one zombie's battle tick, its walk to an attack slot and the damage it takes. OnUpdate
 * settles death first, then lets a slow or sleep effect, a special ability or a hit reaction take
 * over the tick; otherwise the state machine and StateMananger run, and StateMananger moves the
 * zombie or calls AniCut. The hit methods mostly change m_Hp, m_ZombieState, M_hit and the special
 * list, and later ticks act on those. The slot in point is shared ground between zombies, so it is
 * tested against neighbours while walking and claimed on arrival.
 */
#include "battle/zombies/Zombies.h"

#include "battle/zombies/AniBank.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/HitState.h"
#include "battle/zombies/SpecialZombiesBasicMananger.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GameLayers.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

namespace {
constexpr float kNeighbourRadius = 70.f;
constexpr engine::LayerMask kLeftFootMask = GameLayers::LeftFootMask;
const glm::vec3 kArrivalTurn{0.f, 10.f, 0.f};
}  // namespace

// FsmCom, its state machine manager and heroesData must be set before this runs, because the new
// bank is bound to them here.
void Zombies::NewAniBrand() {
    aniBank = std::make_unique<AniBank>();
    aniBank->m_AniBank(FsmCom->M_FsmMananger.get(), m_Animator.Get(), heroesData, this);
}

// m_Stop makes OnUpdate return at once, so AniCut has to be called here; no later tick would do
// it.
void Zombies::SetDie() {
    m_ZombieState = ZombieState::die;
    m_Stop = true;
    AniCut();
}

// ---- tick ------------------------------------------------------------------------------------

void Zombies::OnUpdate() {
    if (m_Stop) return;
    if (m_ZombieState == ZombieState::die) {
        AniCut();
        return;
    }
    // The damage-only Hit overload leaves blowUp behind; it becomes die here, on the next tick.
    if (m_ZombieState == ZombieState::blowUp || m_Hp <= 0.f) {
        m_ZombieState = ZombieState::die;
        AniCut();
        return;
    }
    // This state takes the whole tick: abilities, hit reactions, the state machine and movement
    // all wait until it ends.
    if (AuxiliaryState == ZombieState::SkillMiuns) {
        if (m_aniSpeedType == GameEnum::AniSpeedType::MinusSpeed)
            MinusSpeed();
        else if (m_aniSpeedType == GameEnum::AniSpeedType::Sleep)
            Sleep();
        return;
    }
    // Only the last pushed ability is driven. While the list holds an entry and the ability
    // manager exists, the hit reaction branch below is skipped, even if that ability is not
    // active.
    if (!SpecialEnemyList.empty() && specialZombiesBasic) {
        SpecialEnemy top = SpecialEnemyList.back();
        specialZombiesBasic->TriggleEvent(top);
        SpecialBasic* topAbility = specialZombiesBasic->GetZombiesSpecialStaet(top);
        if (topAbility && topAbility->GetZombiesSpecialStaet() == ZombiesSpecialStaet::Active) {
            specialZombiesBasic->OnUpdate();
            SpecialEnemy running = specialZombiesBasic->ThisspecialEnemy;
            SpecialBasic* cur = specialZombiesBasic->GetZombiesThisSpecialStaet();
            bool repeating = running == SpecialEnemy::Cure || running == SpecialEnemy::Summon ||
                             running == SpecialEnemy::PenHuo;
            // An active ability normally ends the tick here. Cure, Summon and PenHuo let the
            // zombie carry on walking or attacking while their GetDataDisposeStaet is false.
            if (!(repeating && cur && !cur->GetDataDisposeStaet())) return;
        }
    } else if (M_hit == ZombieState::Hit && HitState) {
        ZombiesSpecialStaet s = HitState->GetZombiesSpecialStaet();
        // State One hands the stored hitTag to the reaction, and Active keeps it updating. In any
        // other state the tick goes on to normal behaviour.
        if (s == ZombiesSpecialStaet::One) {
            HitState->StateMananger(hitTag);
            return;
        }
        if (s == ZombiesSpecialStaet::Active) {
            HitState->OnUpdate();
            return;
        }
    }
    if (FsmCom) FsmCom->ReUpDate();
    StateMananger();
}

void Zombies::StateMananger() {
    if (m_ZombieState != ZombieState::Shout && m_ZombieState != ZombieState::Attack && point) {
        // A locked zombie keeps its slot but neither moves nor reaches AniCut from here.
        if (IsLock) return;
        RunMove();
        if (m_ZombieState == ZombieState::Walk || m_ZombieState == ZombieState::Run) AniCut();
    } else {
        AniCut();
    }
}

// Walks until the slot is within the row's Dir, then claims it and switches to attacking. A
// distance equal to Dir counts as arrived.
void Zombies::RunMove() {
    if (m_ZombieState == ZombieState::Attack) return;
    engine::Transform* slot = point.Get();
    float d = slot ? glm::distance(slot->Position(), GetTransform()->Position()) : 0.f;
    if (m_ZombieState == MovezombieState && RayTriggle()) return;
    slot = point.Get();  // the neighbour test may have dropped the slot
    if (!slot) return;
    auto* agent = m_NavMeshAgent.Get();
    if (d > heroesData->Dir) {
        // The destination is set only on the tick that enters the move state; later ticks leave
        // the agent alone.
        if (m_ZombieState != MovezombieState) {
            if (agent) {
                agent->SetSpeed(0.f);
                agent->SetDestination(slot->Position());
            }
            m_ZombieState = MovezombieState;
        }
        return;
    }
    auto* slots = HeroMananger::_HeroMananger.Get();
    if (!slots) return;
    bool longAttacker = heroesData->AttackType == ::AttackType::Long;
    bool inUse = longAttacker ? slots->GetLoadLongPointIsUse(slot) : slots->GetPointIsUse(slot);
    // The state is unchanged when the slot is taken, so the test is repeated on the next tick.
    if (inUse) return;
    if (longAttacker)
        slots->SetLongPoint(slot, false);
    else
        slots->GetSetAttackPoint(true, slot);
    // This kind never enters Attack on arrival: it goes straight to die with ZiBaoAttack set.
    if (heroesData->Special == SpecialEnemy::Destruction) {
        ZiBaoAttack = true;
        m_ZombieState = ZombieState::die;
    } else {
        m_ZombieState = ZombieState::Attack;
    }
    engine::Tweens::Rotate(GetTransform(), kArrivalTurn, 0.5f, engine::RotateMode::Fast);
}

// Looks for a neighbour that already holds this slot, but only once m_WaitTime has passed 1, which
// spares a physics query on every tick. The timer restarts only when no neighbour matched.
bool Zombies::RayTriggle() {
    if (m_ZombieState != MovezombieState) return false;
    m_WaitTime += static_cast<float>(engine::Time::FixedTime());
    if (m_WaitTime <= 1.f) return false;
    for (engine::Collider* c : engine::Physics::OverlapSphere(
             GetTransform()->Position(), kNeighbourRadius, kLeftFootMask, engine::QueryTriggers::Collide)) {
        if (!point) break;
        if (OnTrigger(c)) return true;
    }
    m_WaitTime = 0.f;
    return false;
}

bool Zombies::OnTrigger(engine::Collider* collider) {
    if (!point || !collider) return false;
    auto* zone = ColliderTriggle::Of(collider->GetGameObject());
    ZombiesBasic* other = zone ? zone->GetReHit() : nullptr;
    // Gives way only to another zombie that is locked on the very same slot.
    if (!other || other == this || !other->GetIsLock() || !(other->point == point.Get())) return false;
    m_ZombieState = ZombieState::Shout;
    if (auto* agent = m_NavMeshAgent.Get()) {
        agent->SetSpeed(0.f);
        agent->ResetPath();
    }
    // Dropping the slot, together with Shout, sends StateMananger to AniCut instead of RunMove.
    point.Reset();
    return true;
}

// ---- hits ------------------------------------------------------------------------------------

void Zombies::Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared, float dir) {
    if (m_Hp <= 0.f || m_ZombieState == ZombieState::die) return;
    auto* agent = m_NavMeshAgent.Get();
    if (agent && agent->Enabled() && m_ZombieState != ZombieState::Crawl) agent->SetSpeed(0.f);
    // Damage is applied before the effects, so HitPlay passes the remaining m_Hp to Hide.
    NewMethod(tag, damage, pos, isAwared, dir);
    HitPlay(tag, damage, pos, dir);
}

void Zombies::FlameHit(float damage, bool isawared, float, const std::string& tag, const glm::vec3& pos) {
    Hit(tag, damage, pos, isawared, 0.f);
}

// Decides what a hit does to health: the second pool is drained first, then invincibility is
// checked, then ordinary damage, and last the specials that can replace death.
void Zombies::NewMethod(const std::string& tag, float damage, const glm::vec3&, bool isAwared, float) {
    ZombiesData& row = *heroesData;
    // While this pool lasts m_Hp is untouched. With 50 left, a hit of 30 leaves 20 and the next 30
    // kills, without the isAwared effects.
    if (ResurgenceHp > 0.f) {
        ResurgenceHp -= damage;
        PlayZombieSound(row.behit);
        if (ResurgenceHp <= 0.f) {
            currentState = ZombieState::One;
            m_ZombieState = ZombieState::die;
            m_Hp = 0.f;
            ResurgenceHp = 0.f;
        }
        return;
    }
    // Health is kept, yet the caller still runs HitPlay, so the damage text and blood appear.
    if (M_hit == ZombieState::Invincible) return;
    hitTag = tag;
    // Damage equal to the remaining health is lethal: 30 - 30 is not above 0.
    if (m_Hp - damage > 0.f) {
        bool running = currentState == ZombieState::Run && MovezombieState == ZombieState::Run;
        bool walking = m_ZombieState == ZombieState::Walk && MovezombieState == ZombieState::Walk;
        // A crawling attack is excluded, so it is not interrupted by a hit reaction.
        bool attacking = currentState == ZombieState::Attack &&
                         !(FsmCom && aniBank && FsmCom->GetCurStatus() == aniBank->CrawlAttack);
        if (running || walking || attacking) M_hit = ZombieState::Hit;
        m_Hp -= damage;
        PlayZombieSound(row.behit);
        return;
    }
    auto ability = [&](SpecialEnemy key) {
        return specialZombiesBasic ? specialZombiesBasic->GetZombiesSpecialStaet(key) : nullptr;
    };
    if (row.Special == SpecialEnemy::Resurgence) {
        SpecialBasic* res = ability(SpecialEnemy::Resurgence);
        bool notRun = !res || res->zombiesSpecialStaet == ZombiesSpecialStaet::One;
        if (notRun && !HasSpecial(SpecialEnemy::Resurgence)) {
            PushSpecial(SpecialEnemy::Resurgence);
            // Health must stay above zero, or OnUpdate would turn the zombie to die before the
            // ability could run. HasSpecial stops a second push while the entry is listed.
            m_Hp = 1.f;
            return;
        }
    } else if (row.Boos_Critters == GameEnum::Boos_Critters::Critters && row.Special == SpecialEnemy::One &&
               m_ZombieState != ZombieState::Attack && row.AttackType == ::AttackType::Near) {
        // One crawl chance per life, kept on the Crawl ability's flag (or here while it has none).
        SpecialBasic* crawl = ability(SpecialEnemy::Crawl);
        // Bound by reference, so setting rolled below writes the flag itself.
        bool& rolled = crawl ? crawl->probability : crawlRolled_;
        if (!rolled) {
            rolled = true;
            int n = engine::Random::RangeInclusive(0, 10);
            // A higher SpecialProbability makes crawling rarer: at 3, the draws 4 to 10 pass, 7 of
            // the 11 values; at 10 none does.
            if (row.SpecialProbability < n) {
                PushSpecial(SpecialEnemy::Crawl);
                m_Hp = 1.f;
                m_ZombieState = ZombieState::Crawl;
                return;
            }
        }
    } else if (row.Special == SpecialEnemy::Fission && !HasSpecial(SpecialEnemy::Fission)) {
        // m_Hp keeps its value from before this hit; a further lethal hit while the entry is
        // listed falls through to death.
        PushSpecial(SpecialEnemy::Fission);
        return;
    }
    m_ZombieState = ZombieState::die;
    m_Hp = 0.f;
    if (isAwared) {
        PlayDoubleAwaredEffects();
        if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(DBMusic::CoinsBomb, 1.f);
    }
}

void Zombies::HitPlay(const std::string& tag, float damage, const glm::vec3& pos, float dir) {
    ShowDmageText(damage, false, pos);
    if (auto* blood = ParticleSystem.Get()) {
        blood->GetTransform()->SetPosition(pos);
        blood->Play();
    }
    Hide(tag, m_Hp, pos, dir);
}

// Changes health directly, with no check of ResurgenceHp, Invincible or the specials that replace
// death. Negative damage heals.
void Zombies::Hit(float damage, bool isawared) {
    auto* model = m_Animator.Get();
    if ((model && !model->GetGameObject()->ActiveInHierarchy()) || m_Hp < 0.f) return;
    if (damage < 0.f) {
        glm::vec3 at = sliderHp ? sliderHp->Position() : GetTransform()->Position();
        EventCenter::Send<EventTypeEnum::CureHpShow>(damage, at);
    }
    if (m_Hp - damage <= 0.f) {
        if (isawared) PlayDoubleAwaredEffects();
        m_ZombieState = ZombieState::blowUp;
        m_Hp = 0.f;
        return;
    }
    // Caps healing at the row's Hp: at 90 of 100, damage of -20 would give 110, so 100 is stored.
    if (m_Hp - damage > heroesData->Hp)
        m_Hp = heroesData->Hp;
    else
        m_Hp -= damage;
    PlayZombieSound(heroesData->behit);
}
