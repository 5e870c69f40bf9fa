/*
 * Sets the gun's times before pushing 15, 14 and nodes.
 */
#include "battle/hero/AR15.h"

void AR15::OnEnable() {
    SetTimes(0.12f, 1.5f);
    PushAk47(15, 14, false, {"AR-15", "Bone001/Scope"});
}
