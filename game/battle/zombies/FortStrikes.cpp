/*
 * Keeps one program-wide tally per strike source, indexed by the enum's value, so a fourth Source
 * needs a larger array.
 */
#include "battle/zombies/FortStrikes.h"

#include <array>
#include <cstddef>

namespace FortStrikes {
namespace {
std::array<int, 3>& Counts() {
    static std::array<int, 3> counts{};
    return counts;
}
}  // namespace

void Count(Source source) { ++Counts()[static_cast<std::size_t>(source)]; }
int Get(Source source) { return Counts()[static_cast<std::size_t>(source)]; }
void Reset() { Counts() = {}; }
}  // namespace FortStrikes
