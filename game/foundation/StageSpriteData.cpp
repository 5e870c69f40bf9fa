/*
 * Registers the page picture columns, matched by name to the table's header.
 */
#include "foundation/StageSpriteData.h"

DATA_TABLE(StageSpriteData, DATA_COLUMN(ID), DATA_COLUMN(SpriteNum))
