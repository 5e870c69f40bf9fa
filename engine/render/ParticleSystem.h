// ParticleSystem: an effect's emission state and its particles, simulated on the CPU each frame
// after LateUpdate; the render backend draws the particles (nothing is drawn headless). Play,
// Stop and Clear reach the effects under it too unless told otherwise.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.f};  // in the object's space or the world's, by the simulation space
    glm::vec3 velocity{0.f};
    glm::vec4 color{1.f};
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
};

enum class ParticleSpace { Local, World };

class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 0;
    };

    // Settings (seconds, units per second, colours as RGBA 0..1).
    float duration = 5.f;
    bool loop = true;
    float startDelay = 0.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    glm::vec4 startColor{1.f};
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool emissionEnabled = true;
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    float coneAngle = 25.f;  // degrees around the object's forward axis
    float coneRadius = 0.f;  // emission disc radius

    void Play(bool withChildren = true);
    // Stops emitting; `clear` also removes the particles alive.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // From the start: cleared, playback time 0, playing.
    void Restart(bool withChildren = true);
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    // Emitting, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float PlaybackTime() const { return time_; }
    const std::vector<Particle>& Particles() const {
        if (!steps_.empty()) Settle();
        return particles_;
    }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // One simulation step under the world's gravity; called by the particle service.
    void Advance(float dt, const glm::vec3& worldGravity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleService;
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    void EmitOne();
    void Wake();
    // Applies the motion steps each particle has not taken yet.
    void Settle() const;
    void ClearParticles();
    void DropTakenSteps();

    // Motion is applied when the particles are read, not on every step: what is never looked at
    // (nothing draws headless) is never moved, and every particle still takes each step in turn.
    struct MotionStep {
        glm::vec3 dv;  // velocity change
        float dt;
    };
    mutable std::vector<Particle> particles_;
    mutable std::vector<uint32_t> settledTo_;  // per particle: the steps it has taken
    mutable std::vector<MotionStep> steps_;
    bool playing_ = false;
    float time_ = 0.f;       // since Play, the start delay included
    float emitCarry_ = 0.f;  // fractional particles owed by the rate
    bool begun_ = false;     // the start delay is over and emission has begun
    std::minstd_rand rng_{1u};
    bool stepping_ = false;  // in the particle service's step
    // The world's gravity in the object's space, kept while the object and the gravity stay put.
    uint64_t localGravityFor_ = 0;
    glm::vec3 worldGravity_{0.f}, localGravity_{0.f};
};

}  // namespace engine
