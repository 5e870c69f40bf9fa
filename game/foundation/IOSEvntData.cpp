/*
 * Lists this table's two columns, an event type and a text.
 */
#include "foundation/IOSEvntData.h"

DATA_TABLE(IOSEvntData, DATA_COLUMN(EventName), DATA_COLUMN(ToKen))
