/*
 * Sets gun 12's two times, then passes its numbers to PushAk47.
 */
#include "battle/hero/M9.h"

void M9::OnEnable() {
    SetTimes(0.2f, 2.f);
    PushAk47(12, 11, false, {"M9"});
}
