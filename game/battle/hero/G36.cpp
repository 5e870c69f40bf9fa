/*
 * Every enable sets the times before pushing gun 17's numbers.
 */
#include "battle/hero/G36.h"

void G36::OnEnable() {
    SetTimes(0.1f, 2.f);
    PushAk47(17, 16, false, {"Scar_S", "Bone001/Scope"});
}
