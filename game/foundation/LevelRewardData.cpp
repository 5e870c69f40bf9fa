/*
 * Declares the reward table's columns: ID, RewardType and Num.
 */
#include "foundation/LevelRewardData.h"

DATA_TABLE(LevelRewardData, DATA_COLUMN(ID), DATA_COLUMN(RewardType), DATA_COLUMN(Num))
