/*
 * Ties the four fields of a wheel slot to columns.
 */
#include "foundation/PrizeData.h"

DATA_TABLE(PrizeData, DATA_COLUMN(ID), DATA_COLUMN(RewardType), DATA_COLUMN(Num), DATA_COLUMN(Rate))
