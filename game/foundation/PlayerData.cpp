/*
 * Ties the four PlayerData fields to their table columns.
 */
#include "foundation/PlayerData.h"

DATA_TABLE(PlayerData, DATA_COLUMN(ID), DATA_COLUMN(Name), DATA_COLUMN(Hp), DATA_COLUMN(FortHp))
