// AudioEvent: plays a clip handed over by an event bound on a template, on its own audio source
// or on its first child's.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class AudioEvent : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySoundInChild(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySound2(const std::shared_ptr<engine::AudioClip>& clip);

protected:
    void Start() override;

private:
    engine::AudioSource* ChildSource() const;
};
