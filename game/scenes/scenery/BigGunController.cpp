/*
 * Keeps a gun firing through one routine that tilts the barrel, plays the particles, waits, and
 * then starts itself again.
 */
#include "scenes/scenery/BigGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void BigGunController::Start() {
    Particle = GetGameObject()->GetComponentInChildren<engine::ParticleSystem>();
    StartRoutine("waitToShot", waitToShot(engine::Random::RangeFloat(4.f, 7.f)));
}

engine::Routine BigGunController::waitToShot(float time) {
    engine::Transform* t = GetTransform();
    glm::vec3 e = t->LocalEulerAngles();
    // Only the local x angle is drawn anew; y and z keep their current values.
    t->SetLocalEulerAngles({engine::Random::RangeFloat(-116.f, -70.f), e.y, e.z});
    if (engine::ParticleSystem* p = Particle.Get()) p->Play();
    co_await engine::WaitSeconds(time);
    // The next pause is drawn here, so the intervals differ from shot to shot.
    StartRoutine("waitToShot", waitToShot(engine::Random::RangeFloat(4.f, 7.f)));
}
