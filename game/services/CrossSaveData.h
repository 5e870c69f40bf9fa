// CrossSaveData: the cross-promotion cache record: the promoted games as the promotion server last
// listed them, how many of their archives were downloaded and unpacked, and two once-per-install
// flags. Plain JSON under <data folder>/CrossData/CrossSave, kept apart from the player's save.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "services/CrossPackageNeed.h"

class CrossSaveData {
public:
    std::optional<std::vector<CrossPackageNeed>> packageNeeds;  // null until the first list arrives
    int DownLoadVideo = 0;  // the counters index the working list (CrossDownManager)
    int DownLoadGif = 0;
    int ZipVideoUnpackNum = 0;
    int ZipGifUnpackNum = 0;
    bool NeedOpenOtherGame = false;
    bool ad_cache_start = false;
    bool ad_cache_end = false;

    // The one record of this run, read from its file on first use. A missing, empty or damaged
    // file gives the default record (a damaged one is set aside), so callers always get one.
    static CrossSaveData* Instance();
    // The record if it was read this run, else nothing.
    static CrossSaveData* Loaded();
    static CrossSaveData GetDefaultSaveData() { return {}; }

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, CrossSaveData& out);
};
