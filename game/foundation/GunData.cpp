/*
 * Lists the fifteen GunData members as table columns, in declaration order; the WeaponType column
 * is an enumeration, the others numbers or text.
 */
#include "foundation/GunData.h"

DATA_TABLE(GunData, DATA_COLUMN(Name), DATA_COLUMN(ID), DATA_COLUMN(Damage), DATA_COLUMN(Firefate),
           DATA_COLUMN(Reload), DATA_COLUMN(Clipsize), DATA_COLUMN(Instructions), DATA_COLUMN(Price),
           DATA_COLUMN(WeaponType), DATA_COLUMN(BulletAdd), DATA_COLUMN(SecondHurt), DATA_COLUMN(ShotSpeed),
           DATA_COLUMN(ReloadTime), DATA_COLUMN(Star), DATA_COLUMN(TotalPrice))
