/*
 * Draws random numbers from one shared generator, with a queue of preset values that the range
 * helpers consult first. A draw taken from the queue leaves the generator's sequence where it was,
 * and an empty range returns lo before either is touched.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {
uint64_t seedValue = Random::kStartSeed;
std::mt19937_64 gen(seedValue);
std::deque<double> queued;

bool TakeQueued(double& v) {
    if (queued.empty()) return false;
    v = queued.front();
    queued.pop_front();
    return true;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seedValue = seed;
    gen.seed(seed);
    queued.clear();
}
void Random::QueueNext(std::initializer_list<double> values) { queued.insert(queued.end(), values); }
size_t Random::QueuedCount() { return queued.size(); }
uint64_t Random::CurrentSeed() { return seedValue; }

int Random::RangeExclusive(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // With lo 0 and hiExclusive 3, a queued 2.9 truncates to 2 and a queued 7 clamps to 2.
    if (double v; TakeQueued(v)) return std::clamp(static_cast<int>(v), lo, hiExclusive - 1);
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(gen);
}

int Random::RangeInclusive(int lo, int hi) {
    if (hi < lo) return lo;
    if (double v; TakeQueued(v)) return std::clamp(static_cast<int>(v), lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen);
}

float Random::RangeFloat(float lo, float hi) {
    if (hi <= lo) return lo;
    if (double v; TakeQueued(v)) return std::clamp(static_cast<float>(v), lo, hi);
    // 24 random bits give an evenly spaced float in [0, 1] with both ends reachable.
    float t = static_cast<float>(gen() >> 40) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * t;
}

float Random::Value() { return RangeFloat(0.f, 1.f); }
// Queued values stand for the angle in radians and then the squared radius: 0 and 0.25 give the
// point (0.5, 0).
glm::vec2 Random::InsideUnitCircle() {
    float angle = RangeFloat(0.f, 2.f * glm::pi<float>());
    // The square root spreads the points evenly over the area, not crowded at the centre.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}
// Direct draws bypass the queue but advance the sequence the helpers share.
std::mt19937_64& Random::Generator() { return gen; }

}  // namespace engine
