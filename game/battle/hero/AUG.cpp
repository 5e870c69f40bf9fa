/*
 * Sets the gun's times before pushing 14, 13 and nodes.
 */
#include "battle/hero/AUG.h"

void AUG::OnEnable() {
    SetTimes(0.1f, 2.8f);
    PushAk47(14, 13, false, {"AUG", "Bone001/Scope"});
}
