// FsmBase: one animation state of a zombie's state machine, keyed by the clip it plays. The
// concrete states (idle, walk, attack, hit, death, ...) derive from it.
#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "foundation/AnimatorType.h"

namespace engine {
class ClipPlayer;
struct ClipState;
}  // namespace engine
class FsmMananger;

class FsmBase {
public:
    virtual ~FsmBase() = default;

    engine::Ref<engine::ClipPlayer> Animation;
    AnimatorType Aniname = AnimatorType::None;  // the clip this state plays
    float AttackTime = 0.f;                     // the attack kinds' period, else 0
    float satrtTime = 0.f;                      // engine time of the last (re)start
    AnimatorType cutanimatorType = AnimatorType::None;
    float aniSpeed = 1.f;
    engine::ClipState* Aniinfo = nullptr;  // the playback state of the key's clip, if the model has it
    FsmMananger* fsmMananger = nullptr;    // the owning manager (states that need it)
    std::function<void()> ColliAction;

    virtual void OnStart(AnimatorType animatorType, bool CutType) = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate() = 0;

    void m_FsmBase(engine::ClipPlayer* animator, AnimatorType aniname, float time);
    void SetPlaySpeed(bool trueOrFalse);
    void SetAniMinus();
    void SetdefaultSpeed();
    void OnGoPaly();
    bool IsUseAni() const;
    bool GteIsPaly() const;
    void Stop();
    float GetSpeed() const;
    bool GetAnimationState() const { return Aniinfo == nullptr; }
    void SetSpeed(float speed) { aniSpeed = speed; }
};
