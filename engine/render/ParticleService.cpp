#include "engine/render/ParticleService.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void ParticleService::AfterLateUpdate() {
    float dt = Time::DeltaTime();
    World& w = World::Get();
    w.Registry<ParticleSystem>().ForEachEnabled([dt](ParticleSystem& p) { p.Advance(dt); });
    double now = Time::TimeSinceStart();
    w.Registry<TrailRenderer>().ForEachEnabled([now](TrailRenderer& t) { t.Advance(now); });
}

}  // namespace engine
