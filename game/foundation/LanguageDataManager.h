// Text rows by id. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/LanguageData.h"

class LanguageDataManager {
public:
    static std::shared_ptr<LanguageData> GetLanguageInfo(int id);
};
