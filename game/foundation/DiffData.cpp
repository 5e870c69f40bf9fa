/*
 * Lists the DiffData members as table columns, one entry per member.
 */
#include "foundation/DiffData.h"

DATA_TABLE(DiffData, DATA_COLUMN(ID), DATA_COLUMN(Init), DATA_COLUMN(Add), DATA_COLUMN(Reduce),
           DATA_COLUMN(ALimit), DATA_COLUMN(RLimit), DATA_COLUMN(LevelUpReduce))
