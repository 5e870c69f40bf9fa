// CrossPackageNeed: one promoted game, in the same form in the promotion server's reply and in
// the cross-promotion cache record.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

struct CrossPackageNeed {
    std::string package_name;  // store package id
    std::string platform;
    int status = 0;
    std::string game_name;  // names the game's media folders and archives
    std::string desc;
    std::string game_download_url;
    std::string gif_download_url;  // thumbnail-frame archive
    std::string download_url;      // video archive
    std::string adjust_name;       // the game's name in the click report

    nlohmann::ordered_json ToJson() const;
    static bool FromJson(const nlohmann::json& j, CrossPackageNeed& out);
};
