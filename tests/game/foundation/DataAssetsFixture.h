// A headless world whose resource store is a temporary folder holding the twenty tables, each
// header-only until a test writes rows into it.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "support/HeadlessWorld.h"

// Tests call WriteTable in their bodies, after SetUp has made the folders and pointed the engine
// at them.
class DataAssetsFixture : public HeadlessWorld {
protected:
    static constexpr const char* kTables[] = {
        "ZombiesData",     "PlayerData",      "GunData",      "DamageData",   "WaveDataStage",
        "ExpData",         "TipsData",        "SkillData",    "SignInData",   "PrizeData",
        "LevelRewardData", "StageSpriteData", "LanguageData", "EquipData",    "EquipskillData",
        "DiffData",        "CountryData",     "EventData",    "IOSEventData", "AndroidEvntData"};

    void SetUp() override {
        HeadlessWorld::SetUp();
        savedAssets_ = engine::Application::AssetsDir();
        assets_ = std::filesystem::path(DataDir()) / "assets";
        std::filesystem::create_directories(assets_ / "Datas");
        std::filesystem::create_directories(assets_ / "AssetsBundle");
        // ID is the only header column, so a table the test leaves alone has no rows.
        for (const char* t : kTables) WriteTable(t, "ID\n");
        engine::Application::SetAssetsDir(assets_.string());
    }
    void TearDown() override {
        // The assets folder is set for the whole process, so the saved path must go back, or later
        // tests would look in this one's folder.
        engine::Application::SetAssetsDir(savedAssets_);
        HeadlessWorld::TearDown();
    }
    void WriteTable(const std::string& name, const std::string& text) {
        WriteAsset("Datas/" + name + ".csv", text);
    }
    void WriteAsset(const std::string& relative, const std::string& text) {
        // Opening truncates, so a second write replaces the first, and binary mode keeps line ends
        // as given. The stream makes no folders: the parent must exist.
        std::ofstream(assets_ / relative, std::ios::binary) << text;
    }
    std::filesystem::path AssetsPath() const { return assets_; }

private:
    std::filesystem::path assets_;
    std::string savedAssets_;
};
