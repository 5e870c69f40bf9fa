/*
 * Each enable sets gun 20's two times, then calls PushAk47 for the rest.
 */
#include "battle/hero/M3S90.h"

void M3S90::OnEnable() {
    SetTimes(0.6f, 0.5f);
    PushAk47(20, 19, false, {"M870P"});
}
