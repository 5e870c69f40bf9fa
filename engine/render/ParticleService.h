// ParticleService: steps every enabled particle system and trail once a frame, after LateUpdate,
// in scaled time.
#pragma once
#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class ParticleService : public Service {
public:
    static ParticleService& Get() { return World::Get().GetService<ParticleService>(); }
    void AfterLateUpdate() override;
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);

private:
    std::vector<ParticleSystem*> systems_;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace engine
