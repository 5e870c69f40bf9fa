/*
 * Gives the gun fixed numbers at start, with one bullet.
 */
#include "battle/hero/Bow.h"

void Bow::Start() {
    ShotSpeed = 3.f;
    ReloadTime = 3.f;
    BulletNum = 1;
    BodyDamage = 100.f;
}
