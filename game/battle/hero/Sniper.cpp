/*
 * Sets gun 5's two times, then leaves the rest to PushBspRig.
 */
#include "battle/hero/Sniper.h"

void Sniper::OnEnable() {
    SetTimes(2.f, 3.5f);
    PushBspRig(5, 4, false);
}
