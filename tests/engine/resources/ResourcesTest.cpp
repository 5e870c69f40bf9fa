// The resource store: lookup without extension, missing files, and paths that climb out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/io/Wav.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "support/HeadlessWorld.h"

using namespace engine;

class ResourcesTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        oldAssets_ = Application::AssetsDir();
        oldGen_ = Application::GeneratedDir();
        Application::SetAssetsDir(DataDir() + "/assets");
        Application::SetGeneratedDir(DataDir() + "/gen");
        std::filesystem::create_directories(DataDir() + "/assets/Datas");
        std::filesystem::create_directories(DataDir() + "/gen/Sounds");
        Resources::ClearCache();
    }
    void TearDown() override {
        Application::SetAssetsDir(oldAssets_);
        Application::SetGeneratedDir(oldGen_);
        Resources::ClearCache();
        HeadlessWorld::TearDown();
    }
    std::string oldAssets_, oldGen_;
};

TEST_F(ResourcesTest, TextByPathWithoutExtension) {
    std::ofstream(DataDir() + "/assets/Datas/GunData.csv") << "ID,Name\n1,A\n";
    auto text = Resources::LoadText("Datas/GunData");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "ID,Name\n1,A\n");
    EXPECT_FALSE(Resources::LoadText("Datas/Nothing"));
    EXPECT_FALSE(Resources::LoadText("../assets/Datas/GunData"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
}

TEST_F(ResourcesTest, WavClipLengthFromGeneratedFolder) {
    // 0.5 s of 16-bit mono silence at 8 kHz.
    ASSERT_TRUE(Wav::Write(DataDir() + "/gen/Sounds/700036.wav", std::vector<int16_t>(4000, 0), 8000));
    auto clip = Resources::LoadAudioClip("Sounds/700036");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 1e-4);
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/none"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprites/none"), nullptr);
    // A clip missing before is found once the cache is cleared (every scene load clears it).
    ASSERT_TRUE(Wav::Write(DataDir() + "/gen/Sounds/none.wav", std::vector<int16_t>(8000, 0), 8000));
    Resources::ClearCache();
    auto found = Resources::LoadAudioClip("Sounds/none");
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->length, 1.f, 1e-4);
}

TEST_F(ResourcesTest, DefaultFontIsFound) {
    auto font = Resources::LoadFont();
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::exists(font->file));
}

// Decoded pixels are kept past ClearCache, but a file rewritten in between is decoded again and
// no holder's changes to a sprite reach a later load.
TEST_F(ResourcesTest, SpriteAfterClearCacheFollowsTheFile) {
    std::filesystem::create_directories(DataDir() + "/gen/Sprites");
    const std::string file = DataDir() + "/gen/Sprites/Dot.png";
    ASSERT_TRUE(WritePng(file, {10, 20, 30, 255, 40, 50, 60, 255}, 2, 1));
    auto first = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgba, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    first->rgba[0] = 99;

    Resources::ClearCache();
    auto again = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->rgba[0], 10);

    ASSERT_TRUE(WritePng(file, {1, 2, 3, 4}, 1, 1));
    Resources::ClearCache();
    auto rewritten = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->width, 1);
    EXPECT_EQ(rewritten->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));

    std::ofstream(file, std::ios::trunc) << "not an image";
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadSprite("Sprites/Dot"), nullptr);
}
