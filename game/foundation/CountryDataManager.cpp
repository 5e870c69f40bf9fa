/*
 * Looks through the country rows held by MyGame for one whose Country_code equals the given code
 * exactly, letter case included.
 */
#include "foundation/CountryDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<CountryData> CountryDataManager::GetCountryData(const std::string& code) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_countryDatas, [&](const CountryData& r) { return r.Country_code == code; },
        "获取countrycode数据失败  code: ", code);
}
