/*
 * Sets gun 3's two times, then calls PushBspRig with its numbers.
 */
#include "battle/hero/Shotgun.h"

void Shotgun::OnEnable() {
    SetTimes(0.6f, 0.8f);
    PushBspRig(3, 2, true);
}
