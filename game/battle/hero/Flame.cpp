/*
 * Every enable sets the times before pushing gun 23's numbers.
 */
#include "battle/hero/Flame.h"

void Flame::OnEnable() {
    SetTimes(0.2f, 3.5f);
    PushAk47(23, 22, false, {"Flamethrower"});
}
