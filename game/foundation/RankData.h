// A rank-list entry; not a table record and not loaded.
#pragma once
#include <cstdint>
#include <string>

class RankData {
public:
    std::int32_t ID{};
    std::int32_t RankNum{};
    std::string PlayerName;
};
