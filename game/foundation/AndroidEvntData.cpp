/*
 * Declares ToKen and EventName as the columns of table AndroidEvntData.
 */
#include "foundation/AndroidEvntData.h"

DATA_TABLE(AndroidEvntData, DATA_COLUMN(ToKen), DATA_COLUMN(EventName))
