/*
 * Sets gun 16's two times, then passes its numbers to PushAk47.
 */
#include "battle/hero/XM8.h"

void XM8::OnEnable() {
    SetTimes(0.13f, 2.f);
    PushAk47(16, 15, false, {"Scar_L"});
}
