/*
 * Lists the four CountryData members that serve as table columns.
 */
#include "foundation/CountryData.h"

DATA_TABLE(CountryData, DATA_COLUMN(ID), DATA_COLUMN(CPM0), DATA_COLUMN(Country_code),
           DATA_COLUMN(Upper_country_code))
