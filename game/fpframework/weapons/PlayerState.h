// PlayerState: what the player is doing, as a weapon's animation reports it; lists of these drive
// the crosshair's and the weapon's spread.
#pragma once
#include <cstdint>

namespace Korvane {

enum class PlayerState : int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Crouch = 3,
    InAir = 4,
    Fire = 5,
    Reload = 6,
    Sight = 7
};

}  // namespace Korvane
