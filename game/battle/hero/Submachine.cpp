/*
 * Sets gun 4's two times, then calls PushBspRig with its numbers.
 */
#include "battle/hero/Submachine.h"

void Submachine::OnEnable() {
    SetTimes(0.06f, 2.f);
    PushBspRig(4, 3, true);
}
