#include "engine/animation/AnimationService.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationService::AfterLateUpdate() { Advance(Time::DeltaTime()); }

void AnimationService::Add(ClipPlayer* p) {
    if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.push_back(p);
}
void AnimationService::Remove(ClipPlayer* p) { std::erase(players_, p); }
void AnimationService::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationService::Remove(Animator* a) { std::erase(animators_, a); }

void AnimationService::Advance(float dt) {
    // Event handlers may enable, disable or destroy players; walk copies by handle.
    std::vector<Ref<ClipPlayer>> players(players_.begin(), players_.end());
    for (auto& p : players)
        if (ClipPlayer* player = p.Get()) player->Advance(dt);
    std::vector<Ref<Animator>> animators(animators_.begin(), animators_.end());
    for (auto& a : animators)
        if (Animator* animator = a.Get()) animator->Advance(dt);
}

}  // namespace engine
