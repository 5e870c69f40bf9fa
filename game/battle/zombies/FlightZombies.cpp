/*
 * Flies a zombie along a path with chained tweens instead of the nav agent. Info readies the
 * instance for a life, and OnUpdate then asks AniCut each tick to begin flying until the flight
 * clip runs. AniCut sends the flyer to the first path point, and from there MoveFligth keeps
 * itself going, since the completion of one hop starts the next and may fire a strike or a dive.
 * Tween holds the current move, so killing it breaks the chain. Death goes through AniCut into
 * DieDispose, which stops the ticking and schedules the recycling.
 */
#include "battle/zombies/FlightZombies.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/flow/ReadWave.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/AniEvent.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HeroMananger.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EnumNames.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/Tag.h"
#include "foundation/ZombiesData.h"

using GameEnum::ZombieState;

namespace {
constexpr int kLongHopper = 100057;
// Compared after Index has advanced, so the strike fires as the hop towards list entry 3 ends and
// the one towards entry 4 is due. A path with fewer than five points never gets there.
constexpr int kStrikePoint = 4;  // the path's fifth point
}  // namespace

// LookAt serves only to compute the end rotation; the start rotation is put back before the tween
// blends between the two. The target is read once, so a moving one is not followed. The callback
// keeps t as a raw pointer, so t must live as long as the tween.
void TurnTowards(engine::Transform* t, const glm::vec3& target, float seconds,
                 const engine::Component* owner) {
    const glm::quat from = t->Rotation();
    t->LookAt(target);
    const glm::quat to = t->Rotation();
    t->SetRotation(from);
    engine::Tweens::Value(0.f, 1.f, seconds,
                          [t, from, to](float k) { t->SetRotation(glm::slerp(from, to, k)); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(owner);
}

bool FlightZombies::Diver() const { return heroesData->Special == SpecialEnemy::Destruction; }

void FlightZombies::ShowBody(bool on) {
    if (auto* g = body.Get()) g->SetActive(on);
}

void FlightZombies::Info(int id) {
    // Runs first because the lines below overwrite state and read heroesData.
    Zombies::Info(id);
    auto* slots = HeroMananger::_HeroMananger.Get();
    MovePostList = slots ? slots->FlightList() : std::vector<engine::Ref<engine::Transform>>{};
    if (!MovePostList.empty()) point = MovePostList.front().Get();
    // The tweens write the transform directly, so the agent must not steer it as well.
    if (auto* agent = m_NavMeshAgent.Get()) agent->SetEnabled(false);
    Index = 0;
    Strikes = 0;
    m_ZombieState = ZombieState::Run;
    ShowBody(true);
    if (auto* shadow = shadowTexture.Get()) shadow->GetGameObject()->SetActive(false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    // Used twice: added to the opening flight's duration, and as the base of the turning times.
    // With 0.3, the opening flight takes 0.3 s longer and a turn on the path lasts 0.6 s.
    SpeedTime = engine::Random::RangeFloat(0.2f, 0.5f);
    DieParticleSystem = ParticleSystem_Dabao;
    LoopAudio(heroesData->flight, false);
}

void FlightZombies::OnUpdate() {
    if (m_Stop) return;
    if (m_Hp <= 0.f) {
        // AniCut returns when the wanted state equals currentState, so currentState is moved off
        // it to make sure the death branch runs.
        currentState = ZombieState::One;
        m_ZombieState = ZombieState::die;
        AniCut();
    } else if (m_ZombieState == ZombieState::die || m_ZombieState == ZombieState::blowUp) {
        AniCut();
    } else {
        StateMananger();
    }
}

void FlightZombies::StateMananger() {
    // Repeats each tick until AniCut has set currentState to Run; after that the call returns at
    // once.
    if (!IsLock && m_ZombieState == ZombieState::Run) AniCut();
}

void FlightZombies::AniCut() {
    if (m_ZombieState == currentState) return;
    if (m_ZombieState == ZombieState::Run) {
        IsLock = false;
        AnimatorType fly = aniBank ? aniBank->flight : AnimatorType::Fly;
        PlayRole(fly);
        // Leaves currentState untouched when the clip is not playing yet or PlayRole changed the
        // state, so a later tick tries again.
        if (!ClipIsPlaying(fly) || m_ZombieState != ZombieState::Run) return;
        if (loopAudioSource) LoopAudio(heroesData->flight, true);
        engine::Transform* target = point.Get();
        engine::Transform* t = GetTransform();
        if (target) {
            t->LookAt(target->Position());
            float speed = std::max(heroesData->RunSpeed, 1e-3f);
            // The floor on speed keeps a zero RunSpeed from dividing by zero. For example, 3000
            // units at speed 1000 with SpeedTime 0.3 give 3.3 s. Both positions are local, so the
            // flyer and the path points need the same parent space.
            float seconds = SpeedTime + glm::distance(t->LocalPosition(), target->LocalPosition()) / speed;
            Tween = engine::Tweens::LocalMove(t, target->LocalPosition(), seconds)
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate([this] {
                            if (FsmCom) FsmCom->ReUpDate();
                        })
                        .OnComplete([this] {
                            if (auto* slots = HeroMananger::_HeroMananger.Get())
                                AttackPoint = slots->LongAttckTarget(GetTransform()->Position());
                            // Index is still 0 here, so the first hop circles around the same
                            // point the flyer has just reached.
                            MoveFligth();
                        });
        }
        currentState = ZombieState::Run;
    } else if (m_ZombieState == ZombieState::die || m_ZombieState == ZombieState::blowUp) {
        // Must come before the disposal: a hop left running would complete and start the next one
        // on a dead flyer.
        Tween.Kill();
        ShowBody(false);
        if (auto* fx = DieParticleSystem.Get()) fx->Play();
        StopLoopAudio();
        DieDispose();
        // DieDispose has already set m_ZombieState to die, so a blowUp is recorded as die too.
        currentState = m_ZombieState;
    }
}

void FlightZombies::MoveFligth() {
    if (MovePostList.empty()) return;
    engine::Transform* at = MovePostList[static_cast<size_t>(Index) % MovePostList.size()].Get();
    if (!at) return;
    const bool fast = EnemyId == kLongHopper;
    const int spread = fast ? 999 : 499;
    // The scatter is never negative, so a flyer ends up to 499 units (999 for the long hopper) to
    // the positive side of the point on each axis. The hop time is fixed, so longer hops fly
    // faster.
    glm::vec3 offset{engine::Random::RangeInclusive(0, spread), engine::Random::RangeInclusive(0, spread),
                     engine::Random::RangeInclusive(0, spread)};
    Tween = engine::Tweens::LocalMove(GetTransform(), at->LocalPosition() + offset, fast ? 0.75f : 1.5f)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([this] {
                    if (FsmCom) FsmCom->ReUpDate();
                })
                .OnComplete([this] {
                    // Wraps at the end of the path: with six points, 5 goes back to 0, which gives
                    // one strike chance per lap.
                    Index = (Index + 1) % static_cast<int>(MovePostList.size());
                    if (Index == kStrikePoint && Diver()) {
                        auto* slots = HeroMananger::_HeroMananger.Get();
                        if (engine::Transform* dive = slots ? slots->LoadLongRandomPoint() : nullptr) {
                            AttackPoint = dive;
                            TurnTowards(GetTransform(), dive->Position(), SpeedTime, this);
                            Dive();
                            // Skips the next hop, which would compete with the dive for the
                            // transform. Without a dive point the flyer falls through and goes on
                            // circling.
                            return;
                        }
                    } else if (Index == kStrikePoint) {
                        Attack();
                    }
                    MoveFligth();
                });
    TurnTowards(GetTransform(), at->Position(), SpeedTime * 2.f, this);
}

void FlightZombies::StrikeLanded() {
    if (m_Hp <= 0.f) {
        Tween.Kill();
        return;
    }
    AniEvent::Strike(heroesData->Damage, FortStrikes::Source::Flyer);
    engine::Log::Info(GetGameObject()->Name() + "    NAME");
}

void FlightZombies::Attack() {
    PlayZombieSound(heroesData->attack);
    ++Strikes;
    // The callback may arrive after this instance has been recycled and born again; a changed
    // BirthCount then drops the old life's strike.
    int birth = BirthCount;
    // The hops go on while the projectile flies.
    LoadAttackEffects(
        [this, birth] {
            if (BirthCount == birth) StrikeLanded();
        },
        false);
}

void FlightZombies::Dive() {
    engine::Transform* target = AttackPoint.Get();
    if (!target) return;
    // Half a second whatever the distance, and the turn started beforehand takes at most 0.5 s, so
    // it is finished by the impact.
    Tween = engine::Tweens::LocalMove(GetTransform(), target->LocalPosition(), 0.5f)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] {
                    PlayZombieSound(heroesData->explode);
                    // Only the state changes, not m_Hp, because StrikeLanded deals no damage once
                    // m_Hp is zero.
                    m_ZombieState = ZombieState::die;
                    ++Strikes;
                    StrikeLanded();  // the next tick runs the death
                });
}

void FlightZombies::DieDispose() {
    if (auto* p = m_ParticleSystem.Get()) p->SetParent(GetTransform());
    if (Diver())
        if (auto* reader = ReadWave::_readWave.Get())
            reader->SetAddHp(60.f, GetTransform()->Position(), heroesData->Damage);
    if (auto* audio = AudioMananger::GetAudioMananger(); audio && heroesData->death != DBMusic::One) {
        if (engine::Random::RangeInclusive(0, 1) == 1)
            audio->PalyerEmenySoundPlay(heroesData->death, 1.f, GetGameObject());
        else
            audio->SoundPlay(heroesData->death, 1.f, nullptr, 1.f);
    }
    Active(false);
    // State and health are settled before the event and the wave reader are told, so both find the
    // zombie already dead.
    IsDie = true;
    m_ZombieState = ZombieState::die;
    m_Hp = 0.f;
    EventCenter::Send<EventTypeEnum::ShotAwared>(1, hitTag == Tag::Head, heroesData->Money);
    if (auto* reader = ReadWave::_readWave.Get()) reader->ResetGameState();
    // Makes OnUpdate return early, so the death is not run again while the instance waits to be
    // recycled.
    m_Stop = true;
    auto* medium = MediumManager::Instance();
    if (medium && medium->now_Mode == GameEnum::ModeType::Hero && engine::Random::Value() < 0.2f)
        if (auto* hero = CharacterControllerr::Instance()) hero->DropItem(GetTransform()->Position(), 0.2f);
    AnimatorType fly = aniBank ? aniBank->flight : AnimatorType::Fly;
    // The wait is the flight clip's length, during which the body is already hidden.
    After(ClipLength(fly), [this] { ModeRecycleDataRecycle(); });
}
