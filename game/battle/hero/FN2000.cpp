/*
 * Every enable sets the times before pushing gun 11's numbers.
 */
#include "battle/hero/FN2000.h"

void FN2000::OnEnable() {
    SetTimes(0.12f, 2.f);
    PushAk47(11, 10, false, {"FN F2000"});
}
