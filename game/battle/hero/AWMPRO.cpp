/*
 * Sets the gun's times before pushing numbers 27 and 26.
 */
#include "battle/hero/AWMPRO.h"

void AWMPRO::OnEnable() {
    SetTimes(2.f, 3.5f);
    PushBspRig(27, 26, false);
}
