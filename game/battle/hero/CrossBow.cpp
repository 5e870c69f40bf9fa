/*
 * Start gives the crossbow its fixed timing, two bolts and damage.
 */
#include "battle/hero/CrossBow.h"

void CrossBow::Start() {
    ShotSpeed = 2.f;
    ReloadTime = 3.f;
    BulletNum = 2;
    BodyDamage = 100.f;
}
