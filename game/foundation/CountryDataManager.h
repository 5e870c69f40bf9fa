// Country price rows by country code. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/CountryData.h"

class CountryDataManager {
public:
    static std::shared_ptr<CountryData> GetCountryData(const std::string& code);
};
