/*
 * Moves each shake event through Perlin noise, fades it by its curve and adds the result to the
 * rest position taken in Awake. The static builders supply ready-made settings for hits and
 * explosions.
 */
#include "fpframework/ShakeCamera.h"

#include <algorithm>

#include "engine/core/Perlin.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ShakeCamera::ShakeEvent::ShakeEvent(ShakeProperties properties)
    : duration(properties.duration), timeRemaining(properties.duration), data(std::move(properties)) {
    // Random starting points keep simultaneous shakes from moving in step.
    noiseOffset.x = engine::Random::RangeFloat(0, 32);
    noiseOffset.y = engine::Random::RangeFloat(0, 32);
    noiseOffset.z = engine::Random::RangeFloat(0, 32);
}

void ShakeCamera::ShakeEvent::Update() {
    float dt = engine::Time::DeltaTime();
    timeRemaining -= dt;
    // At frequency 5 a half-second shake travels 2.5 units through the noise.
    noiseOffset += glm::vec3(dt * data.frequency);
    noise = glm::vec3(engine::PerlinNoise(noiseOffset.x, 0), engine::PerlinNoise(noiseOffset.y, 1),
                      engine::PerlinNoise(noiseOffset.z, 2)) -
            glm::vec3(0.5f);
    noise *= data.amplitude;
    // A zero duration would divide by zero: such an event is at the end of its life.
    float elapsed = duration > 0 ? 1 - timeRemaining / duration : 1;
    // The curve is read by the fraction of life used: 0.1 s left of 0.5 s gives 0.8.
    noise *= data.blendOverLifetime.Evaluate(elapsed);
}

engine::AnimationCurve ShakeCamera::BlendOverLifetime() {
    return engine::AnimationCurve{{0, 0, 0, 12.566371f}, {0.2f, 1, 0, 0}, {1, 0, 0, 0}};
}

ShakeCamera::ShakeProperties ShakeCamera::HitShakeProperties() {
    return {0.1f, 5, 0.5f, BlendOverLifetime(), Target::Position};
}

ShakeCamera::ShakeProperties ShakeCamera::ExplosionShakeProperties() {
    return {0.5f, 5, 0.5f, BlendOverLifetime(), Target::Position};
}

ShakeCamera::ShakeProperties ShakeCamera::ExplosionShakeProperties(float radius, float distance,
                                                                   float minAmplitude, float maxAmplitude) {
    // A radius of 0 or less has no inside: the weakest shake rather than a division by zero.
    float amplitude = minAmplitude;
    if (radius > 0) {
        // Radius 10 and distance 4 give 0.6, which limits of 0.1 and 0.5 cut to 0.5; at distance
        // 12 the result is the minimum.
        float t = std::clamp((radius - distance) / radius, 0.f, 1.f);
        amplitude = std::min(std::max(t, minAmplitude), maxAmplitude);
    }
    return {amplitude, 5, 0.5f, BlendOverLifetime(), Target::Position};
}

void ShakeCamera::Awake() { cameraPosition = GetTransform()->LocalPosition(); }

void ShakeCamera::LateUpdate() {
    // Nothing resets the position once the list is empty, so a blend curve must end at 0 for the
    // last event to leave the object at rest.
    if (shakeEvents.empty()) return;
    glm::vec3 position = cameraPosition;
    glm::vec3 rotation{0};  // summed for rotation events but never applied
    // Runs backwards so that erasing an event does not shift the ones still to be visited.
    for (int i = static_cast<int>(shakeEvents.size()) - 1; i >= 0; --i) {
        ShakeEvent& e = shakeEvents[i];
        e.Update();
        if (e.target() == Target::Position)
            position += e.Noise();
        else
            rotation += e.Noise();
        if (e.TimeRemaining() <= 0) shakeEvents.erase(shakeEvents.begin() + i);
        GetTransform()->SetLocalPosition(position);
    }
    (void)rotation;
}
