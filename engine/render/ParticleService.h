// ParticleService: steps every enabled particle system with something to do (playing, or
// particles still alive) and every trail once a frame, after LateUpdate, in scaled time.
#pragma once
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

class ParticleService : public Service {
public:
    static ParticleService& Get() { return World::Get().GetService<ParticleService>(); }
    void AfterLateUpdate() override;

    // An enabled system that began to play or emit joins the step, one that was disabled leaves
    // it; one that ran out of work leaves after its step. A battle holds thousands of quiet
    // effects, which would otherwise be visited every frame.
    void Wake(ParticleSystem* p);
    void Sleep(ParticleSystem* p);

private:
    ComponentRegistry<ParticleSystem> busy_;
};

}  // namespace engine
