/*
 * Sets gun 2's two times, then calls PushBspRig with its numbers.
 */
#include "battle/hero/Rifle.h"

void Rifle::OnEnable() {
    SetTimes(0.08f, 1.5f);
    PushBspRig(2, 1, true);
}
