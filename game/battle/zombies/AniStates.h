// The animation states a zombie's bank registers per clip: how each one starts its clip, whether it
// repeats it, what it queues after it and when the attack states strike again.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/zombies/FsmBase.h"

class ZombiesBasic;

// The clip name of a type (a fixed table: the ticks ask for it often).
const std::string& AniName(AnimatorType type);
// Scaled engine time in seconds.
float AniNow();

// Melee strikes: a random strike clip, the attack sound, an idle queued after it.
class AniAttack : public FsmBase {
public:
    AniAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float time, FsmMananger* manager,
              std::function<void()> active);
    std::string IdelanimatorType;  // the idle clip queued after a strike
    std::string aniname;           // the strike clip of the current strike
    float time = 0.f;              // seconds until the next strike may start
    std::vector<std::string> attackAni;
    std::vector<std::string> idelAni;

    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
    void GetIsOwnAni();
    void SetIdel();
    void RandomAttackTime();
    void PlaySound();
};

class AniWeaponAttack : public AniAttack {
public:
    AniWeaponAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float time, FsmMananger* manager,
                    std::function<void()> active);
    std::string ani;
    AnimatorType idel = AnimatorType::None;
    ZombiesBasic* zombiesBasic = nullptr;
    bool hasTrio = false;
    std::array<std::string, 3> trio;

    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
    void RandonAttackAni();
};

class AniCrawlAttack : public FsmBase {
public:
    AniCrawlAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float time, FsmMananger* manager);
    AnimatorType IdelanimatorType = AnimatorType::None;
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

class AniShot : public FsmBase {
public:
    AniShot(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager, float time);
    float waitTime = 0.f;
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

class LongAttack : public FsmBase {
public:
    LongAttack(engine::ClipPlayer* animator, AnimatorType animatorType, float time, FsmMananger* manager);
    AnimatorType IdelanimatorType = AnimatorType::None;
    std::string aniname;
    ZombiesBasic* zombiesBasic = nullptr;
    float time = 0.f;
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
    void PlayAni();
    void NewTime();
    void PlaySound();
};

class AniIdle : public FsmBase {
public:
    AniIdle(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

class AniWeaponIdel : public AniIdle {
public:
    AniWeaponIdel(engine::ClipPlayer* animator, AnimatorType animatorType, FsmMananger* manager, float time,
                  ZombiesBasic* zombies);
    void OnUpdate() override;
};

class AniRun : public FsmBase {
public:
    AniRun(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

class AniWeaponRun : public AniRun {
public:
    AniWeaponRun(engine::ClipPlayer* animator, AnimatorType animatorType, float time, ZombiesBasic* zombies);
};

class AniWalk : public AniRun {
public:
    AniWalk(engine::ClipPlayer* animator, AnimatorType animatorType, float time)
        : AniRun(animator, animatorType, time) {}
};

class AniWeaponWalk : public AniWalk {
public:
    AniWeaponWalk(engine::ClipPlayer* animator, AnimatorType animatorType, float time, ZombiesBasic* zombies);
};

class Anisleep5 : public FsmBase {
public:
    Anisleep5(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

// Plays once: jumps, shouts, rages, the fission.
class AniJump : public FsmBase {
public:
    AniJump(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override {}
};

// Plays once, guarded: knock-back, born, summons, spits, resurgence, cure, flame, head-shot deaths.
class AniJitui : public FsmBase {
public:
    AniJitui(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override {}
};

// The hit reactions: a cross-fade, nothing more.
class AniGetHit : public FsmBase {
public:
    AniGetHit(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override {}
};
class AniGet_Hit_R : public AniGetHit {
    using AniGetHit::AniGetHit;
};
class AniGet_hit : public AniGetHit {
    using AniGetHit::AniGetHit;
};
class AniGet_Hit_L : public AniGetHit {
    using AniGetHit::AniGetHit;
};

// The deaths: played at once and asked for again every tick, so the clip runs to its end.
class AniDeath_From_Stroke : public FsmBase {
public:
    AniDeath_From_Stroke(engine::ClipPlayer* animator, AnimatorType animatorType, float time);
    void OnStart(AnimatorType animator, bool CutType) override;
    void OnExit() override;
    void OnUpdate() override;
};

// Registered by no bank: a death-like state that fades in.
class AniHit : public AniDeath_From_Stroke {
public:
    using AniDeath_From_Stroke::AniDeath_From_Stroke;
    void OnStart(AnimatorType animator, bool CutType) override;
};

class AniNear : public AniHit {
public:
    using AniHit::AniHit;
    void OnUpdate() override;
};
