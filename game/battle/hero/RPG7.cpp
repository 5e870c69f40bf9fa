/*
 * Sets gun 22's two times, then leaves the rest to PushBspRig.
 */
#include "battle/hero/RPG7.h"

void RPG7::OnEnable() {
    SetTimes(1.f, 4.f);
    PushBspRig(22, 21, false);
}
