// The resource store: lookup without extension, missing files, and paths that climb out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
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
    EXPECT_FALSE(Resources::LoadText("Datas/../Datas/GunData"));
    EXPECT_FALSE(Resources::LoadText("Datas/GunData/.."));
    // Only a whole ".." part climbs; a name that starts with dots is a name.
    std::ofstream(DataDir() + "/assets/Datas/..GunData.csv") << "ID\n";
    EXPECT_TRUE(Resources::LoadText("Datas/..GunData"));
}

namespace {
std::string Le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}
// A RIFF/WAVE file of 16-bit mono at 8 kHz: `extra` bytes of another chunk before the samples,
// whose chunk claims `claimed` bytes while the file holds `held`.
std::string WavBytes(uint32_t extra, uint32_t claimed, uint32_t held) {
    std::string fmt =
        "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
    std::string list = extra ? "LIST" + Le(extra, 4) + std::string(extra, 'x') : "";
    std::string body = fmt + list + "data" + Le(claimed, 4) + std::string(held, '\0');
    return "RIFF" + Le(static_cast<uint32_t>(body.size() + 4), 4) + "WAVE" + body;
}
}  // namespace

TEST_F(ResourcesTest, WavLengthFromItsChunksWhereverTheyLie) {
    struct Case {
        const char* name;
        std::string bytes;
        float length;  // < 0: no clip
    } cases[] = {
        {"plain", WavBytes(0, 8000, 8000), 0.5f},
        {"samples after a long chunk", WavBytes(9000, 16000, 16000), 1.f},
        {"claims more than it holds", WavBytes(0, 64000, 20000), 1.25f},
        {"claims more after a long chunk", WavBytes(5000, 64000, 20000), 1.25f},
        {"cut inside the format chunk", WavBytes(0, 8000, 8000).substr(0, 30), -1.f},
        {"cut inside a long chunk", WavBytes(9000, 8000, 8000).substr(0, 6000), -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(DataDir() + "/gen/Sounds/case.wav", std::ios::binary) << c.bytes;
        Resources::ClearCache();
        auto clip = Resources::LoadAudioClip("Sounds/case");
        if (c.length < 0) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length, c.length, 1e-4);
        EXPECT_EQ(clip->sampleRate, 8000);
        EXPECT_EQ(clip->channels, 1);
    }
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

// A sound's header is read once while its file stays as it was; rewritten at the same size with
// its modification time put back (as a copy keeping times does), it is read again.
TEST_F(ResourcesTest, ClipAfterClearCacheFollowsTheFile) {
    const std::string file = DataDir() + "/gen/Sounds/kept.wav";
    ASSERT_TRUE(Wav::Write(file, std::vector<int16_t>(4000, 0), 8000));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Files changed in the current second are not kept; wait for the next one.
    for (timespec now{};
         ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && now.tv_sec <= st.st_ctim.tv_sec;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int pass = 0; pass < 2; ++pass) {
        Resources::ClearCache();
        auto clip = Resources::LoadAudioClip("Sounds/kept");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->file, file);
        EXPECT_NEAR(clip->length, 0.5f, 1e-4);
        EXPECT_EQ(clip->sampleRate, 8000);
    }
    ASSERT_TRUE(Wav::Write(file, std::vector<int16_t>(4000, 0), 16000));
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    struct stat now;
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    ASSERT_EQ(now.st_size, st.st_size);
    Resources::ClearCache();
    auto clip = Resources::LoadAudioClip("Sounds/kept");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.25f, 1e-4);
    EXPECT_EQ(clip->sampleRate, 16000);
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

// Pixels are read after the file changed or broke: a sprite keeps the bytes it was loaded from,
// and one whose header reads but whose pixels do not decode is sized but blank, with the error
// logged when the pixels are read.
TEST_F(ResourcesTest, SpritePixelsAreTheLoadedFilesWheneverRead) {
    std::filesystem::create_directories(DataDir() + "/gen/Sprites");
    const std::string file = DataDir() + "/gen/Sprites/Dot.png";
    ASSERT_TRUE(WritePng(file, {10, 20, 30, 255, 40, 50, 60, 255}, 2, 1));
    auto before = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->width, 2);
    EXPECT_EQ(before->height, 1);

    ASSERT_TRUE(WritePng(file, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 1));
    Resources::ClearCache();
    auto after = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(after);
    const Sprite copy = *before;
    EXPECT_EQ(after->rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(before->rgba, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_EQ(copy.rgba, before->rgba);

    // The header and the first bytes of the compressed pixels, cut there.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, data + 6);
    Resources::ClearCache();
    auto cut = Resources::LoadSprite("Sprites/Dot");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 2);
    EXPECT_FALSE(Log::Contains("could not be decoded", LogLevel::Error));
    EXPECT_TRUE(cut->rgba.empty());
    EXPECT_TRUE(Log::Contains("could not be decoded", LogLevel::Error));
    EXPECT_EQ(after->rgba.size(), 8u);
}
