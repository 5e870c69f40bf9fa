// HelicopterController: spins its propeller, fades its sound and flies off once, then hides.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class HelicopterController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Propeller;
    engine::Ref<engine::AudioSource> Audio;

protected:
    void Start() override;
};
