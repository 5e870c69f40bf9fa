// AnimationService: advances every enabled clip player and animator after LateUpdate by the
// frame's scaled time.
#pragma once
#include "engine/core/ComponentRegistry.h"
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
    ComponentRegistry<ClipPlayer> players_;  // enabled ones, in the order they were enabled
    ComponentRegistry<Animator> animators_;
};

}  // namespace engine
