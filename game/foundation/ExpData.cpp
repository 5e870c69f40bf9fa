/*
 * Lists the four ExpData members as table columns, in declaration order.
 */
#include "foundation/ExpData.h"

DATA_TABLE(ExpData, DATA_COLUMN(ID), DATA_COLUMN(Name), DATA_COLUMN(Exp), DATA_COLUMN(RankSprite))
