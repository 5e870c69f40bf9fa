// One seeded generator for the whole engine and game; helper names say whether bounds are inclusive.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <random>

namespace engine {

class Random {
public:
    static constexpr uint64_t kStartSeed = 12345;  // the seed a process starts with
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Integer in [lo, hi). Returns lo when hi <= lo.
    static int RangeExclusive(int lo, int hiExclusive);
    // Integer in [lo, hi]. Returns lo when hi < lo.
    static int RangeInclusive(int lo, int hi);
    // Float in [lo, hi].
    static float RangeFloat(float lo, float hi);
    // Float in [0, 1].
    static float Value();
    // A uniform point in the unit disc (border included): two draws, angle first.
    static glm::vec2 InsideUnitCircle();
    static std::mt19937_64& Generator();

    // Tests only: the next draws of the helpers above take these values in turn instead of the
    // generator's (an integer helper truncates, every helper clamps into its range), so a test can
    // force a boundary draw. Seeding empties the queue.
    static void QueueNext(std::initializer_list<double> values);
    static size_t QueuedCount();
};

}  // namespace engine
