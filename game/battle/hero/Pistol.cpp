/*
 * Sets gun 1's two times, then calls PushBspRig with its numbers.
 */
#include "battle/hero/Pistol.h"

void Pistol::OnEnable() {
    SetTimes(0.3f, 1.1f);
    PushBspRig(1, 0, true);
}
