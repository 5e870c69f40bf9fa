/*
 * Lists the columns of this table, all of them text.
 */
#include "foundation/IOSEventData.h"

DATA_TABLE(IOSEventData, DATA_COLUMN(ToKen), DATA_COLUMN(EventName), DATA_COLUMN(Des))
