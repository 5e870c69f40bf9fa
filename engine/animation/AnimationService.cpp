#include "engine/animation/AnimationService.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationService::AfterLateUpdate() { Advance(Time::DeltaTime()); }

void AnimationService::Add(ClipPlayer* p) { players_.Add(p); }
void AnimationService::Remove(ClipPlayer* p) { players_.Remove(p); }
void AnimationService::Add(Animator* a) { animators_.Add(a); }
void AnimationService::Remove(Animator* a) { animators_.Remove(a); }

void AnimationService::Advance(float dt) {
    // Event handlers may enable, disable or destroy players; the walks are over handles.
    players_.ForEachEnabled([dt](ClipPlayer& p) { p.Advance(dt); });
    // Step by step across all animators: see Animator::RestorePose and the steps after it.
    animators_.ForEachEnabled([](Animator& a) { a.RestorePose(); });
    animators_.ForEachEnabled([dt](Animator& a) { a.AdvanceStates(dt); });
    animators_.ForEachEnabled([](Animator& a) { a.RunIKPass(); });
    animators_.ForEachEnabled([](Animator& a) { a.ApplyIK(); });
}

}  // namespace engine
