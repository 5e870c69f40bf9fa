/*
 * Maps a promoted game to and from JSON under one set of keys, so a key changed in one direction
 * must be changed in the other, or saved records no longer load.
 */
#include "services/CrossPackageNeed.h"

#include "engine/io/Json.h"

// An ordered object keeps the keys in the order written here.
nlohmann::ordered_json CrossPackageNeed::ToJson() const {
    return {{"package_name", package_name},
            {"platform", platform},
            {"status", status},
            {"game_name", game_name},
            {"desc", desc},
            {"game_download_url", game_download_url},
            {"gif_download_url", gif_download_url},
            {"download_url", download_url},
            {"adjust_name", adjust_name}};
}

bool CrossPackageNeed::FromJson(const nlohmann::json& j, CrossPackageNeed& out) {
    using engine::Json;
    // Reading stops at the first field that fails, which leaves `out` partly filled; use it only
    // when the result is true.
    return Json::Field(j, "package_name", out.package_name) && Json::Field(j, "platform", out.platform) &&
           Json::Field(j, "status", out.status) && Json::Field(j, "game_name", out.game_name) &&
           Json::Field(j, "desc", out.desc) && Json::Field(j, "game_download_url", out.game_download_url) &&
           Json::Field(j, "gif_download_url", out.gif_download_url) &&
           Json::Field(j, "download_url", out.download_url) && Json::Field(j, "adjust_name", out.adjust_name);
}
