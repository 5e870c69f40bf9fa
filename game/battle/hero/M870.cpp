/*
 * Sets gun 21's two times, then leaves the rest to AK47's shared setup.
 */
#include "battle/hero/M870.h"

void M870::OnEnable() {
    SetTimes(0.6f, 0.5f);
    PushAk47(21, 20, false, {"M870"});
}
