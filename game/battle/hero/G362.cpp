/*
 * Every enable sets the times before pushing gun 18's numbers.
 */
#include "battle/hero/G362.h"

void G362::OnEnable() {
    SetTimes(0.1f, 2.f);
    PushAk47(18, 17, false, {"Scar_R"});
}
