#include "engine/render/ParticleService.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void ParticleService::AfterLateUpdate() {
    float dt = Time::DeltaTime();
    std::vector<Ref<ParticleSystem>> systems(systems_.begin(), systems_.end());
    for (auto& s : systems)
        if (ParticleSystem* p = s.Get()) p->Advance(dt);
    double now = Time::TimeSinceStart();
    for (TrailRenderer* t : trails_) t->Advance(now);
}

void ParticleService::Add(ParticleSystem* p) {
    if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}
void ParticleService::Remove(ParticleSystem* p) { std::erase(systems_, p); }
void ParticleService::Add(TrailRenderer* t) {
    if (std::find(trails_.begin(), trails_.end(), t) == trails_.end()) trails_.push_back(t);
}
void ParticleService::Remove(TrailRenderer* t) { std::erase(trails_, t); }

}  // namespace engine
