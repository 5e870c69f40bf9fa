/*
 * Binds the ID and Content columns to the record's fields.
 */
#include "foundation/TipsData.h"

DATA_TABLE(TipsData, DATA_COLUMN(ID), DATA_COLUMN(Content))
