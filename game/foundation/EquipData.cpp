/*
 * Lists the ten EquipData members as table columns, in the order the class declares them.
 */
#include "foundation/EquipData.h"

DATA_TABLE(EquipData, DATA_COLUMN(Name), DATA_COLUMN(ID), DATA_COLUMN(Damage), DATA_COLUMN(Hp),
           DATA_COLUMN(Double), DATA_COLUMN(Clipsize), DATA_COLUMN(SkillID), DATA_COLUMN(StrengthenPrice),
           DATA_COLUMN(SellPrice), DATA_COLUMN(IconName))
