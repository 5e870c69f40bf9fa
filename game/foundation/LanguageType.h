// Display languages (the text columns of the language table) and the player's region.
#pragma once
#include <cstdint>

enum class LanguageType : std::int32_t {
    Chinese,
    English,
    Brazil,
    TChinese,
    Korean,
    Japanese,
    German,
    French,
    Russian,
    Spain
};

enum class LanguageManager : std::int32_t { IsChinese = 0, IsForeigner = 1, IsNo = 2 };
