/*
 * Ties the two text fields to columns of the same names.
 */
#include "foundation/PlayerdATA.h"

DATA_TABLE(PlayerdATA, DATA_COLUMN(NAME), DATA_COLUMN(AGE))
