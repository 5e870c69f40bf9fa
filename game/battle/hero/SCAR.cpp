/*
 * Sets gun 9's two times, then passes its numbers to PushAk47.
 */
#include "battle/hero/SCAR.h"

void SCAR::OnEnable() {
    SetTimes(0.12f, 1.5f);
    PushAk47(9, 8, true, {"scar"});
}
