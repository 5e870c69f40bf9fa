// AnimationService: advances every enabled clip player and animator after LateUpdate by the
// frame's scaled time.
#pragma once
#include <vector>

#include "engine/core/World.h"

namespace engine {

class ClipPlayer;
class Animator;

class AnimationService : public Service {
public:
    static AnimationService& Get() { return World::Get().GetService<AnimationService>(); }
    void AfterLateUpdate() override;
    void Add(ClipPlayer* p);
    void Remove(ClipPlayer* p);
    void Add(Animator* a);
    void Remove(Animator* a);
    void Advance(float dt);

private:
    std::vector<ClipPlayer*> players_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
