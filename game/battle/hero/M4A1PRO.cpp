/*
 * Each enable sets gun 25's two times before PushBspRig does the setup.
 */
#include "battle/hero/M4A1PRO.h"

void M4A1PRO::OnEnable() {
    SetTimes(0.08f, 1.5f);
    PushBspRig(25, 24, true);
}
