/*
 * Lists the columns of a stage row for the table code.
 */
#include "foundation/WaveDataStage.h"

// A field added to WaveDataStage needs an entry here too.
DATA_TABLE(WaveDataStage, DATA_COLUMN(ID), DATA_COLUMN(WaveType), DATA_COLUMN(Bronze), DATA_COLUMN(Silver),
           DATA_COLUMN(Gold), DATA_COLUMN(Wave), DATA_COLUMN(WaveCount), DATA_COLUMN(Level),
           DATA_COLUMN(BossLevel), DATA_COLUMN(BossCount), DATA_COLUMN(LevelHp), DATA_COLUMN(WaveB),
           DATA_COLUMN(RunRatio), DATA_COLUMN(WaveCountB), DATA_COLUMN(HpTest))
