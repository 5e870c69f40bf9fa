// Ad revenue per thousand views in one country.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class CountryData : public DataModel {
public:
    std::int32_t ID{};
    float CPM0{};
    std::string Country_code;
    std::string Upper_country_code;

    DATA_RECORD(CountryData)
};
