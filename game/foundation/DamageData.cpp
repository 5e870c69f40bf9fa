/*
 * Lists the seven DamageData members that serve as table columns.
 */
#include "foundation/DamageData.h"

DATA_TABLE(DamageData, DATA_COLUMN(ID), DATA_COLUMN(WeaponType), DATA_COLUMN(Head), DATA_COLUMN(Chest),
           DATA_COLUMN(Abdomen), DATA_COLUMN(Arm), DATA_COLUMN(Leg))
