/*
 * Turns the cross-promotion record into JSON and back, and keeps its single in-memory copy in a
 * world service. The first Instance() call installs the store and fills it through Load(), which
 * falls back to a default record on any read error. Later calls hand out the same object, so
 * changes made through the pointer are what a later save writes.
 */
#include "services/CrossSaveData.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "services/CrossGameDefines.h"
#include "services/CrossIOHelper.h"

namespace {
// The record lives in a world service, so a world reset (a new test) starts afresh.
struct CrossSaveStore : engine::Service {
    std::unique_ptr<CrossSaveData> record;
};

// Gives null until Instance() has installed the store in the current world.
CrossSaveStore* Find() { return engine::World::Get().FindService<CrossSaveStore>(); }

std::unique_ptr<CrossSaveData> Load() {
    const std::string file = CrossGameDefines::SAVEDATA_FILENAME();
    std::string error;
    if (auto read = CrossIOHelper::GetData<CrossSaveData>(file, &error))
        return std::make_unique<CrossSaveData>(std::move(*read));
    // A missing or empty file holds nothing worth keeping, so it is only noted. Any other error
    // means unreadable content, which is moved away so that the next save does not overwrite it.
    if (error == "missing" || error == "empty") {
        engine::Log::Info("cross-promotion record " + file + " is " + error + "; starting from the default");
    } else if (auto aside = engine::Files::SetAside(file)) {
        engine::Log::Error("cross-promotion record " + file + " is " + error + "; moved to " + *aside +
                           ", starting from the default");
    } else {
        // The damaged file could not be moved, so it is still at the path the next save writes to.
        engine::Log::Error("cross-promotion record " + file + " is " + error + "; starting from the default");
    }
    return std::make_unique<CrossSaveData>(CrossSaveData::GetDefaultSaveData());
}
}  // namespace

// Never null. The store owns the record, so the pointer must not be deleted or kept across a world
// reset.
CrossSaveData* CrossSaveData::Instance() {
    CrossSaveStore* store = Find();
    if (!store) store = &engine::World::Get().Install<CrossSaveStore>("CrossSaveStore");
    if (!store->record) store->record = Load();
    return store->record.get();
}

CrossSaveData* CrossSaveData::Loaded() {
    CrossSaveStore* store = Find();
    return store ? store->record.get() : nullptr;
}

nlohmann::ordered_json CrossSaveData::ToJson() const {
    // Stays JSON null when no list has arrived, which keeps that state distinct from an empty
    // list, written as [].
    nlohmann::ordered_json list = nullptr;
    if (packageNeeds) {
        list = nlohmann::ordered_json::array();
        for (const auto& p : *packageNeeds) list.push_back(p.ToJson());
    }
    return {{"packageNeeds", list},
            {"DownLoadVideo", DownLoadVideo},
            {"DownLoadGif", DownLoadGif},
            {"ZipVideoUnpackNum", ZipVideoUnpackNum},
            {"ZipGifUnpackNum", ZipGifUnpackNum},
            {"NeedOpenOtherGame", NeedOpenOtherGame},
            {"ad_cache_start", ad_cache_start},
            {"ad_cache_end", ad_cache_end}};
}

// On false, out may already be partly filled, for instance with the package list, so the caller
// must discard it.
bool CrossSaveData::FromJson(const nlohmann::json& j, CrossSaveData& out) {
    using engine::Json;
    if (auto it = j.find("packageNeeds"); it != j.end() && !it->is_null()) {
        std::vector<CrossPackageNeed> list;
        if (!Json::Get(*it, list)) return false;
        out.packageNeeds = std::move(list);
    }
    bool ok = Json::Field(j, "DownLoadVideo", out.DownLoadVideo) &&
              Json::Field(j, "DownLoadGif", out.DownLoadGif) &&
              Json::Field(j, "ZipVideoUnpackNum", out.ZipVideoUnpackNum) &&
              Json::Field(j, "ZipGifUnpackNum", out.ZipGifUnpackNum) &&
              Json::Field(j, "NeedOpenOtherGame", out.NeedOpenOtherGame) &&
              Json::Field(j, "ad_cache_start", out.ad_cache_start) &&
              Json::Field(j, "ad_cache_end", out.ad_cache_end);
    // A negative counter would index before the list.
    return ok && out.DownLoadVideo >= 0 && out.DownLoadGif >= 0 && out.ZipVideoUnpackNum >= 0 &&
           out.ZipGifUnpackNum >= 0;
}
