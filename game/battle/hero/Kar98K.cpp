/*
 * On enabling, sets gun 10's timings, then pushes through AK47's routine.
 */
#include "battle/hero/Kar98K.h"

void Kar98K::OnEnable() {
    SetTimes(1.f, 2.5f);
    PushAk47(10, 9, false, {"98K", "Bone001/Scope"});
}
