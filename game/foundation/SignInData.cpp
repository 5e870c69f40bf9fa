/*
 * Registers the sign-in columns, matched by name to the table's header.
 */
#include "foundation/SignInData.h"

DATA_TABLE(SignInData, DATA_COLUMN(ID), DATA_COLUMN(RewardType), DATA_COLUMN(Num))
