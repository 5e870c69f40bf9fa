/*
 * Sets the gun's times before pushing numbers 26 and 25.
 */
#include "battle/hero/AK47PRO.h"

void AK47PRO::OnEnable() {
    SetTimes(0.1f, 2.f);
    PushAk47(26, 25, false, {"AK47"});
}
