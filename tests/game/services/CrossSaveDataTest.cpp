/*
 * Checks a JSON save record from both sides: a component that writes it to disk and a singleton
 * that loads it. Waking the component writes a default record, while pausing, resuming and
 * quitting write the current values. Tests that look at writing compare the raw file text; tests
 * that look at loading put a file in place before calling Instance(), because the loaded record is
 * kept until the world is restarted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "services/CrossGameDefines.h"
#include "services/CrossSaveData.h"
#include "services/CrossSaveManager.h"
#include "support/HeadlessWorld.h"

namespace fs = std::filesystem;

class CrossSaveDataTest : public HeadlessWorld {
protected:
    std::string File() { return CrossGameDefines::SAVEDATA_FILENAME(); }
    // The fallback text makes an absent file look different from an empty one when a comparison
    // fails.
    std::string Text() { return engine::Files::Read(File()).value_or("<missing>"); }
    void Write(const std::string& text) {
        fs::create_directories(CrossGameDefines::SAVEDATA_DIRECTORY());
        ASSERT_TRUE(engine::Files::WriteAtomic(File(), text));
    }
};

// Compared as a whole string, so the order of the members and the lack of spaces count as much as
// the values.
constexpr const char* kDefault =
    R"({"packageNeeds":null,"DownLoadVideo":0,"DownLoadGif":0,"ZipVideoUnpackNum":0,"ZipGifUnpackNum":0,)"
    R"("NeedOpenOtherGame":false,"ad_cache_start":false,"ad_cache_end":false})";

TEST_F(CrossSaveDataTest, FirstWakeWritesTheDefaultRecordInMemberOrder) {
    engine::GameObject::Create("Cross")->AddComponent<CrossSaveManager>();
    EXPECT_EQ(Text(), kDefault);
    EXPECT_EQ(CrossSaveData::Loaded(), nullptr) << "waking does not load the record";
}

// A different member is changed before each of the three events, so each value found in the file
// must have been written by the event just raised.
TEST_F(CrossSaveDataTest, SavedOnPauseResumeAndQuit) {
    engine::GameObject::Create("Cross")->AddComponent<CrossSaveManager>();
    CrossSaveData* data = CrossSaveData::Instance();
    CrossPackageNeed game;
    game.package_name = "com.x.zl";
    game.game_name = "Zombie- Land";
    data->packageNeeds = std::vector<CrossPackageNeed>{game};
    data->DownLoadVideo = 1;
    engine::World::Get().SetAppPaused(true);
    EXPECT_NE(Text().find(R"("DownLoadVideo":1)"), std::string::npos);
    EXPECT_NE(
        Text().find(R"({"package_name":"com.x.zl","platform":"","status":0,"game_name":"Zombie- Land",)"),
        std::string::npos)
        << Text();
    data->DownLoadGif = 2;
    engine::World::Get().SetAppPaused(false);
    EXPECT_NE(Text().find(R"("DownLoadGif":2)"), std::string::npos);
    data->ad_cache_end = true;
    engine::World::Get().Quit();
    EXPECT_NE(Text().find(R"("ad_cache_end":true)"), std::string::npos);

    // Restarting drops the record held in memory, so the values below can only come from the file.
    engine::RestartWorld();
    CrossSaveData* again = CrossSaveData::Instance();
    ASSERT_TRUE(again->packageNeeds);
    EXPECT_EQ(again->packageNeeds->at(0).game_name, "Zombie- Land");
    EXPECT_EQ(again->DownLoadGif, 2);
    EXPECT_TRUE(again->ad_cache_end);
}

TEST_F(CrossSaveDataTest, AMissingEmptyOrDamagedFileGivesTheDefault) {
    struct Case {
        const char* text;  // nullptr: no file
        // Whether the file is expected to be kept under the added ending ".bad". An empty file
        // counts as missing, not as damaged.
        bool setAside;
    };
    for (Case c :
         {Case{nullptr, false}, Case{"", false}, Case{"{not json", true}, Case{"[1,2]", true},
          Case{R"({"DownLoadVideo":-1})", true}, Case{R"({"packageNeeds":[{"status":"x"}]})", true}}) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        engine::RestartWorld();
        // Also clears away a ".bad" file left by an earlier case, which would spoil the check at
        // the end of the loop.
        fs::remove_all(CrossGameDefines::SAVEDATA_DIRECTORY());
        if (c.text) Write(c.text);
        CrossSaveData* data = CrossSaveData::Instance();
        EXPECT_FALSE(data->packageNeeds);
        EXPECT_EQ(data->DownLoadVideo, 0);
        EXPECT_EQ(fs::exists(File() + ".bad"), c.setAside);
    }
}

TEST_F(CrossSaveDataTest, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    Write(R"({"DownLoadVideo":3,"Surprise":[1],"packageNeeds":[{"game_name":"A","extra":1}]})");
    CrossSaveData* data = CrossSaveData::Instance();
    EXPECT_EQ(data->DownLoadVideo, 3);
    EXPECT_EQ(data->ZipGifUnpackNum, 0);
    ASSERT_TRUE(data->packageNeeds);
    EXPECT_EQ(data->packageNeeds->at(0).game_name, "A");
}
