// m_Debug: the animation test; keys A, B and C cross-fade the animator, and DebuDe adds a
// "m_DebuDe" event to the attack clips, which this component hears.
#pragma once
#include <string>

#include "engine/animation/ClipEvents.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class ClipPlayer;
class AnimationClip;
}  // namespace engine

class m_Debug : public engine::Component, public engine::ClipEventReceiver {
public:
    engine::Ref<engine::Animator> Animator;

    void DebuDe(engine::ClipPlayer* animation);
    void NewMethod(engine::AnimationClip* animatorClipInfo, const std::string& evenname, float time,
                   float damagse);
    void m_DebuDe(float damge);
    void OnClipEvent(const engine::AnimationEvent& e) override;

protected:
    void Start() override;
    void Update() override;
};
