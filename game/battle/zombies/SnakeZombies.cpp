/*
 * Takes a boss that stays in one spot through a hidden wait, a timed rise and its attack. OnEnable
 * resets the life and starts Placement, a coroutine that hides the model, claims a born point and
 * sets the Born state. OnUpdate then shows the model, counts the rise and switches to Attack. On
 * death a tween gives the born point back once the death clip's length has passed.
 */
#include "battle/zombies/SnakeZombies.h"

#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/HeroMananger.h"
#include "battle/zombies/HitState.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using GameEnum::ZombiesSpecialStaet;
using GameEnum::ZombieState;

// The result becomes the snake's local y in Placement, in place of the born point's own height.
// The scene name must match exactly.
float SnakeZombies::HeightFor(const std::string& sceneName) {
    static const std::pair<const char*, float> kHeights[] = {{"新僵尸场景10", -50.f},
                                                             {"新僵尸场景11", -42.f},
                                                             {"新僵尸场景12", -213.f},
                                                             {"新僵尸场景13", 6.f},
                                                             {"新僵尸场景14", -43.f}};
    for (const auto& [name, h] : kHeights)
        if (sceneName == name) return h;
    return 0.f;
}

void SnakeZombies::OnEnable() {
    // The base class runs first so that the resets below have the last word.
    Boss::OnEnable();
    // Every life is placed anew: a reused snake would otherwise stay hidden and idle.
    m_ZombieState = ZombieState::One;
    bornTime = 0.f;
    havedie = false;
    height = HeightFor(engine::SceneManager::ActiveSceneName());
    StartRoutine("Placement", Placement());
}

engine::Routine SnakeZombies::Placement() {
    co_await engine::WaitUntil([this] { return static_cast<bool>(m_Animator); });
    // Stays hidden until the Born branch of OnUpdate switches it on, so the snake is not seen
    // while it waits for a point.
    m_Animator->GetGameObject()->SetActive(false);
    co_await engine::WaitUntil([this] { return !m_Stop; });
    // The manager is fetched anew at each test, so the wait also covers the time before one
    // exists.
    co_await engine::WaitUntil([] {
        auto* slots = HeroMananger::_HeroMananger.Get();
        return slots && slots->GetBornIsUse();
    });
    realbornTime = ClipLength(AnimatorType::Born);
    engine::Log::Info("ahaha");
    auto* slots = HeroMananger::_HeroMananger.Get();
    AttackPoint = slots->LoadLongRandomPoint();
    m_ZombieState = ZombieState::Born;
    // Point 0 is preferred; if it is taken, the snake uses point 1.
    index = !slots->BornAttackPoint.empty() && slots->BornAttackPoint[0].IsUse ? 1 : 0;
    if (index < static_cast<int>(slots->BornAttackPoint.size()))
        if (engine::Transform* at = slots->BornAttackPoint[index].Transform.Get())
            GetTransform()->SetLocalPosition({at->LocalPosition().x, height, at->LocalPosition().z});
    // No co_await lies between reading point 0's flag and this claim, so another snake's coroutine
    // cannot step in between.
    slots->SetBornStatus(index, true);
}

void SnakeZombies::OnUpdate() {
    if (m_Stop) return;
    // Health is not tested while the snake rises: one brought to 0 during Born dies only after the
    // switch to Attack.
    if (m_ZombieState == ZombieState::die || m_ZombieState == ZombieState::blowUp ||
        (m_ZombieState != ZombieState::Born && m_Hp <= 0.f)) {
        m_ZombieState = ZombieState::die;
        // This branch runs on every tick after death, but the point's release may be scheduled
        // only once.
        if (!havedie) {
            waitToSetIsUse();
            havedie = true;
        }
        AniCut();
        return;
    }
    if (m_ZombieState == ZombieState::Born) {
        if (auto* hero = CharacterControllerr::Instance()) {
            GetTransform()->LookAt(hero->GetTransform()->Position());
            // LookAt may tilt the body towards a hero at another height; only the turn around y is
            // kept.
            GetTransform()->SetLocalEulerAngles({0.f, GetTransform()->LocalEulerAngles().y, 0.f});
        }
        AniCut();
        if (auto* model = m_Animator.Get(); model && !model->GetGameObject()->ActiveSelf()) {
            model->GetGameObject()->SetActive(true);
            if (auto* fx = ParticleSystem_Born.Get()) fx->Play();
        }
        bornTime += engine::Time::DeltaTime();
        // Attacking starts one second before the clip's length is up: a 3 second clip gives way at
        // 2 seconds, and one of a second or less on the first tick.
        if (bornTime >= realbornTime - 1.f) m_ZombieState = ZombieState::Attack;
        return;
    }
    if (AuxiliaryState == ZombieState::SkillMiuns) {
        if (m_aniSpeedType == GameEnum::AniSpeedType::MinusSpeed)
            MinusSpeed();
        else if (m_aniSpeedType == GameEnum::AniSpeedType::Sleep)
            Sleep();
        return;
    }
    // A reaction takes the whole tick, so neither FsmCom nor the attack advances until M_hit
    // leaves Hit.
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

void SnakeZombies::StateMananger() {
    if (m_ZombieState == ZombieState::Attack)
        AniCut();
    else if (!IsLock)
        RunMove();
}

void SnakeZombies::RunMove() {
    if (m_ZombieState == ZombieState::Idel || m_ZombieState == ZombieState::One ||
        m_ZombieState == ZombieState::Born)
        return;
    // A ranged place still held is given back, because the snake attacks from its born point.
    if (auto* slots = HeroMananger::_HeroMananger.Get(); slots && point)
        slots->SetLongPoint(point.Get(), false);
    m_ZombieState = ZombieState::Attack;
}

void SnakeZombies::NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                             float dir) {
    SinglePoolHit(tag, damage, pos, isAwared, dir);
}

void SnakeZombies::waitToSetIsUse() {
    // Copied by value: a rebirth may change index before the tween completes, and the old point is
    // the one to free.
    int at = index;
    // Not tied to the life: the point must be freed even when the snake is reborn first.
    engine::Tweens::Value(0.f, 1.f, ClipLength(AnimatorType::Death_From_Stroke_1), nullptr)
        .SetTarget(this)
        .OnComplete([at] {
            if (auto* slots = HeroMananger::_HeroMananger.Get()) slots->SetBornStatus(at, false);
        });
}
