// First-match search over a table list, with the miss log line the lookups write.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace TableLookup {
template <class T, class Match>
std::shared_ptr<T> First(const std::vector<std::shared_ptr<T>>& list, Match match) {
    for (const auto& row : list)
        if (match(*row)) return row;
    return nullptr;
}

// As First; on a miss writes `message` followed by `key` at error level.
template <class T, class Match>
std::shared_ptr<T> FirstOrLog(const std::vector<std::shared_ptr<T>>& list, Match match,
                              std::string_view message, const std::string& key) {
    auto row = First(list, match);
    if (!row) engine::Log::Error(std::string(message) + key);
    return row;
}
}  // namespace TableLookup
