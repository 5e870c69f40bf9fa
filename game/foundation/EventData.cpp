/*
 * Lists the three EventData text members as table columns.
 */
#include "foundation/EventData.h"

DATA_TABLE(EventData, DATA_COLUMN(ToKen), DATA_COLUMN(EventName), DATA_COLUMN(Des))
