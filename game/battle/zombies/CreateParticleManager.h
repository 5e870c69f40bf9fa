// CreateParticleManager: the battle scene's spawn portal. A glow flies from a fixed start to a
// spawn position and bursts there; the waiting zombie is born in the burst. One at a time.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class CreateParticleManager : public MonoSingleton<CreateParticleManager> {
public:
    engine::Ref<engine::ParticleSystem> Fly_Particle;
    engine::Ref<engine::ParticleSystem> Boom_Particle;
    engine::Ref<engine::Transform> StartPos;
    glm::vec3 vector3_startPos{0.f};
    bool IsOccupy = false;  // a flight or burst is in progress
    bool NeedBorn = false;  // the burst happened; the waiting zombie clears it

    void FlyToTheTarget(const glm::vec3& position);
    void SetBoomPorp(const glm::vec3& position);
    engine::Routine waitToBorn();

protected:
    void Start() override;
};

// An empty class nothing uses.
class CreateRagdoll {};
