/*
 * Registers the skill columns; each name is both member and header text, so a renamed member no
 * longer finds its column.
 */
#include "foundation/SkillData.h"

DATA_TABLE(SkillData, DATA_COLUMN(ID), DATA_COLUMN(Name), DATA_COLUMN(CD), DATA_COLUMN(Length),
           DATA_COLUMN(IntervalTime), DATA_COLUMN(Hurt), DATA_COLUMN(SkillType), DATA_COLUMN(FinalCD),
           DATA_COLUMN(FinalLength), DATA_COLUMN(FinalTime), DATA_COLUMN(FinalHurt), DATA_COLUMN(Price),
           DATA_COLUMN(Star))
