/*
 * Sets gun 6's two times, then leaves the rest to PushBspRig.
 */
#include "battle/hero/MachineGun.h"

void MachineGun::OnEnable() {
    SetTimes(0.1f, 6.f);
    PushBspRig(6, 5, false);
}
