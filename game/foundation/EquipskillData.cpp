/*
 * Lists the EquipskillData members as table columns; a member left out here is not seen by code
 * that walks the schema, such as DataSerialize.
 */
#include "foundation/EquipskillData.h"

DATA_TABLE(EquipskillData, DATA_COLUMN(Name), DATA_COLUMN(ID), DATA_COLUMN(CDmin), DATA_COLUMN(CDmax),
           DATA_COLUMN(Odds), DATA_COLUMN(Damage), DATA_COLUMN(Hp), DATA_COLUMN(FreezeTime),
           DATA_COLUMN(PrimerTime), DATA_COLUMN(PrimerDamage), DATA_COLUMN(LessDamage),
           DATA_COLUMN(MoreDamage), DATA_COLUMN(Range), DATA_COLUMN(Count), DATA_COLUMN(IconName))
