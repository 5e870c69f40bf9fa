// IWeaponAnimatorCallbacks: a weapon's animation interface, implemented by the component that
// animates it; the inventory, the spread and the crosshair find it on the weapon's object.
#pragma once
#include <vector>

#include "fpframework/weapons/PlayerState.h"

namespace Korvane {

class IWeaponAnimatorCallbacks {
public:
    virtual ~IWeaponAnimatorCallbacks() = default;
    virtual void PutAway() = 0;
    virtual float GetTakeTime() = 0;
    virtual float GetPutAwayTime() = 0;
    // The player's current states, as the weapon reads them this frame.
    virtual std::vector<PlayerState> ActiveState() = 0;
    virtual std::vector<PlayerState> FullActiveState() = 0;
};

}  // namespace Korvane
