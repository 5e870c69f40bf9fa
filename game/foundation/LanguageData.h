// One screen text in ten languages; screens take the rows of their Panel in file order.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/TableSchema.h"

class LanguageData : public DataModel {
public:
    std::int32_t ID{};
    std::string Panel;
    std::string Chinese;
    std::string English;
    std::string Brazil;
    std::string TChinese;
    std::string Korean;
    std::string Japanese;
    std::string German;
    std::string French;
    std::string Russian;
    std::string Spain;

    DATA_RECORD(LanguageData)
};
