// BigGunController: a big gun that fires at once and then every 4 to 7 s at a new elevation.
#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

class BigGunController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particle;

    engine::Routine waitToShot(float time);

protected:
    void Start() override;
};
