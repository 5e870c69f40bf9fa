/*
 * Replaces M3S90's OnEnable without calling it, so gun 24 is pushed instead of 20.
 */
#include "battle/hero/M3S90PRO.h"

void M3S90PRO::OnEnable() {
    SetTimes(0.6f, 0.5f);
    PushAk47(24, 23, false, {"M870P"});
}
