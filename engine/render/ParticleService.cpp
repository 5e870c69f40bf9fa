#include "engine/render/ParticleService.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void ParticleService::Wake(ParticleSystem* p) {
    if (p->stepping_ || !busy_.Live(p)) return;
    p->stepping_ = true;
    busy_.Add(p);
}

void ParticleService::Sleep(ParticleSystem* p) {
    if (!p->stepping_) return;
    p->stepping_ = false;
    busy_.Remove(p);
}

void ParticleService::AfterLateUpdate() {
    float dt = Time::DeltaTime();
    glm::vec3 gravity(0.f, -9.81f, 0.f);
    if (auto* w = World::Get().FindService<PhysicsWorld>()) gravity = w->Gravity();
    // Each system has its own random stream and touches nothing of the others, so the order
    // the busy ones join in does not matter.
    busy_.ForEachEnabled([this, dt, &gravity](ParticleSystem& p) {
        p.Advance(dt, gravity);
        if (!p.IsAlive()) Sleep(&p);
    });
    double now = Time::TimeSinceStart();
    World::Get().Registry<TrailRenderer>().ForEachEnabled([now](TrailRenderer& t) { t.Advance(now); });
}

}  // namespace engine
