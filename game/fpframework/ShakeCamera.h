// ShakeCamera: noise-based camera shake. Each request becomes an event with its own noise offsets;
// after all per-frame work the live events' noises are summed onto the object's rest position.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "foundation/MonoSingleton.h"

// Callers queue shakes with AddShakeEvent, and LateUpdate advances them, sums their noise and
// drops those whose time is up. Overlapping shakes add up rather than replace each other. While
// any event lives, the local position is rewritten from the stored rest position, so other
// movement of this object is overwritten.
class ShakeCamera : public MonoSingleton<ShakeCamera> {
public:
    enum class Target { Position = 0, Rotation = 1 };

    struct ShakeProperties {
        Target target = Target::Position;
        float amplitude = 0;
        float frequency = 0;
        // Seconds; an event of 0 is dropped at its first update.
        float duration = 0;
        // Multiplies the noise, read from 0 (start) to 1 (end of life).
        engine::AnimationCurve blendOverLifetime;

        ShakeProperties() = default;
        ShakeProperties(float amplitude, float frequency, float duration,
                        engine::AnimationCurve blendOverLifetime, Target target)
            : target(target),
              amplitude(amplitude),
              frequency(frequency),
              duration(duration),
              blendOverLifetime(std::move(blendOverLifetime)) {}
    };

    class ShakeEvent {
    public:
        explicit ShakeEvent(ShakeProperties data);
        void Update();

        const glm::vec3& Noise() const { return noise; }
        void SetNoise(const glm::vec3& v) { noise = v; }
        float Duration() const { return duration; }
        // Changes only the fade, since timeRemaining decides when the event ends: raising a fresh
        // 0.5 s event to 1 s starts its curve at about the halfway point.
        void SetDuration(float v) { duration = v; }
        float TimeRemaining() const { return timeRemaining; }
        void SetTimeRemaining(float v) { timeRemaining = v; }
        const ShakeProperties& Data() const { return data; }
        // Leaves duration and timeRemaining as they were copied at construction; the new
        // amplitude, frequency, curve and target apply from the next update.
        void SetData(ShakeProperties v) { data = std::move(v); }
        const glm::vec3& NoiseOffset() const { return noiseOffset; }
        void SetNoiseOffset(const glm::vec3& v) { noiseOffset = v; }
        bool IsAlive() const { return timeRemaining > 0; }
        Target target() const { return data.target; }

    private:
        glm::vec3 noise{0};
        float duration = 0;
        float timeRemaining = 0;
        ShakeProperties data;
        glm::vec3 noiseOffset{0};
    };

    // Builds a new event with its own random offsets and full time.
    void AddShakeEvent(const ShakeProperties& data) { shakeEvents.emplace_back(data); }
    // Stores a copy with its current offsets and time left, so later changes to the caller's event
    // have no effect here.
    void AddShakeEvent(const ShakeEvent& shakeEvent) { shakeEvents.push_back(shakeEvent); }

    static engine::AnimationCurve BlendOverLifetime();
    static ShakeProperties HitShakeProperties();
    static ShakeProperties ExplosionShakeProperties();
    static ShakeProperties ExplosionShakeProperties(float radius, float distance, float minAmplitude,
                                                    float maxAmplitude);

    const std::vector<ShakeEvent>& ShakeEvents() const { return shakeEvents; }
    const glm::vec3& CameraPosition() const { return cameraPosition; }

protected:
    // Replaces the singleton's wake step: the shake object dies with its scene.
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<ShakeEvent> shakeEvents;
    // Local rest position, read once in Awake.
    glm::vec3 cameraPosition{0};
};
