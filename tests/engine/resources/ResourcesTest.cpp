// The resource store: lookup without extension, missing files, and paths that climb out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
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
    const uint32_t rate = 8000, bytes = rate;
    std::ofstream f(DataDir() + "/gen/Sounds/700036.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    std::string zeros(bytes, '\0');
    f.write(zeros.data(), bytes);
    f.close();
    auto clip = Resources::LoadAudioClip("Sounds/700036");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5f, 1e-4);
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/none"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprites/none"), nullptr);
}

TEST_F(ResourcesTest, DefaultFontIsFound) {
    auto font = Resources::LoadFont();
    ASSERT_TRUE(font);
    EXPECT_TRUE(std::filesystem::exists(font->file));
}
