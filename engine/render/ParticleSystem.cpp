#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleService.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Awake() { rng_.seed(InstanceId() * 2654435761u + 1u); }

void ParticleSystem::Wake() {
    if (auto* s = World::Get().FindService<ParticleService>()) s->Wake(this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
    if (IsAlive()) Wake();  // played while inactive
}

void ParticleSystem::OnDisable() {
    // A deactivated effect starts afresh when it comes back.
    playing_ = false;
    ClearParticles();
    if (auto* s = World::Get().FindService<ParticleService>()) s->Sleep(this);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) return;
        p.playing_ = true;
        p.time_ = 0.f;
        p.emitCarry_ = 0.f;
        p.begun_ = false;
        p.Wake();
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        if (clear) p.ClearParticles();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.ClearParticles(); });
}

void ParticleSystem::Restart(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.ClearParticles();
        p.playing_ = false;
    });
    Play(withChildren);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    float a = glm::radians(coneAngle) * std::sqrt(unit(rng_));
    float spin = 6.2831853f * unit(rng_);
    glm::vec3 dir(std::sin(a) * std::cos(spin), std::sin(a) * std::sin(spin), std::cos(a));
    float r = coneRadius * std::sqrt(unit(rng_));
    glm::vec3 from(r * std::cos(spin), r * std::sin(spin), 0.f);
    Particle p;
    p.position = from;
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-3f);
    if (simulationSpace == ParticleSpace::World) {
        Transform* t = GetTransform();
        p.position = t->TransformPoint(from);
        p.velocity = t->TransformDirection(dir) * startSpeed;
    }
    particles_.push_back(p);
    settledTo_.push_back(static_cast<uint32_t>(steps_.size()));
    if (!stepping_) Wake();
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    settledTo_.clear();
    steps_.clear();
}

void ParticleSystem::Settle() const {
    const uint32_t end = static_cast<uint32_t>(steps_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        for (uint32_t k = settledTo_[i]; k < end; ++k) {
            p.velocity += steps_[k].dv;
            p.position += p.velocity * steps_[k].dt;
        }
        settledTo_[i] = 0;
    }
    steps_.clear();
}

// Steps no particle alive still needs (all were born after them) are forgotten, so the list stays
// about one lifetime long however long nothing reads the particles.
void ParticleSystem::DropTakenSteps() {
    if (steps_.size() < 64) return;
    uint32_t oldest = *std::min_element(settledTo_.begin(), settledTo_.end());
    if (oldest < steps_.size() / 2) return;
    steps_.erase(steps_.begin(), steps_.begin() + oldest);
    for (uint32_t& s : settledTo_) s -= oldest;
}

void ParticleSystem::Advance(float dt, const glm::vec3& worldGravity) {
    if (dt < 0) return;
    if (!playing_ && particles_.empty()) return;  // nothing to move or emit
    glm::vec3 gravity = worldGravity;
    // Without a modifier the velocity change is zero in any space: the turn into the object's
    // space is skipped, as it would only pick the signs of those zeros (which nothing drawn shows).
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.f) {
        const Transform* t = GetTransform();
        // Compared bit for bit: a gravity that only turned a zero's sign turns the result's too.
        if (localGravityFor_ != t->Version() ||
            std::memcmp(&worldGravity_, &worldGravity, sizeof worldGravity) != 0) {
            localGravity_ = t->InverseTransformDirection(worldGravity);
            localGravityFor_ = t->Version();
            worldGravity_ = worldGravity;
        }
        gravity = localGravity_;
    }
    const glm::vec3 dv = gravity * gravityModifier * dt;
    // Ages and deaths now; the motion waits for a read.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        particles_[i].age += dt;
        if (particles_[i].age >= particles_[i].lifetime) continue;
        if (kept != i) {
            particles_[kept] = particles_[i];
            settledTo_[kept] = settledTo_[i];
        }
        ++kept;
    }
    particles_.resize(kept);
    settledTo_.resize(kept);
    if (particles_.empty())
        steps_.clear();
    else
        steps_.push_back({dv, dt});
    DropTakenSteps();
    if (!playing_) return;

    float before = time_ - startDelay;
    time_ += dt;
    float t = time_ - startDelay;
    if (t < 0.f) return;
    float span = std::max(duration, 1e-3f);
    float lo = begun_ ? before : -1e-6f;  // the first step also takes what sits at time 0
    float hi = loop ? t : std::min(t, span);
    begun_ = true;
    if (emissionEnabled && hi > lo) {
        emitCarry_ += rateOverTime * (hi - std::max(lo, 0.f));
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        for (float c = std::max(0.f, std::floor(lo / span)); c * span <= hi; c += 1.f)
            for (const auto& b : bursts)
                if (float at = c * span + b.time; at > lo && at <= hi) Emit(b.count);
    }
    if (!loop && t >= span && particles_.empty()) playing_ = false;
}

}  // namespace engine
