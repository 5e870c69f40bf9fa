// ParticleService: steps every enabled particle system and trail once a frame, after LateUpdate,
// in scaled time.
#pragma once
#include "engine/core/World.h"

namespace engine {

class ParticleService : public Service {
public:
    static ParticleService& Get() { return World::Get().GetService<ParticleService>(); }
    void AfterLateUpdate() override;
};

}  // namespace engine
