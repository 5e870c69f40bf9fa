/*
 * Lists the table's columns: an id, a panel and the text columns for the languages.
 */
#include "foundation/LanguageData.h"

DATA_TABLE(LanguageData, DATA_COLUMN(ID), DATA_COLUMN(Panel), DATA_COLUMN(Chinese), DATA_COLUMN(English),
           DATA_COLUMN(Brazil), DATA_COLUMN(TChinese), DATA_COLUMN(Korean), DATA_COLUMN(Japanese),
           DATA_COLUMN(German), DATA_COLUMN(French), DATA_COLUMN(Russian), DATA_COLUMN(Spain))
