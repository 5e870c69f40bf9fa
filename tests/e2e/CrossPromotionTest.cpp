// The real executable against a loopback promotion server: the first run fetches the game list and
// both games' archives and unpacks them; without the server a later run still reaches the lobby;
// a scripted run asks for a rewarded video with no network video ready and gets the house ad,
// whose close pays the pending code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/FileServer.h"
#include "support/RunExe.h"
#include "support/VideoFixture.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;

// Serves the promotion list and the archives from this process and points the game at them through
// a settings file. The runs of a test share one data folder, so a later run starts with what an
// earlier one downloaded.
class CrossPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-e2e-cross-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        std::string list;
        for (const char* game : {"Zombie: Land", "Night Run"}) {
            std::string name = game, safe = name;
            // Keeps letters alone, so "Zombie: Land" gives "ZombieLand" for the server paths, the
            // package name and the adjust name. The entry's game_name keeps the full title, which
            // lets the test see how the game turns it into a folder name.
            safe.erase(std::remove_if(safe.begin(), safe.end(), [](char c) { return !std::isalpha(c); }),
                       safe.end());
            std::string clip = (dir_ / "clip.mp4").string();
            // The clip and both archives are written to the same paths for each game. That works
            // because their bytes are read back and given to the server before the next round
            // overwrites them. A failed ASSERT in SetUp also keeps the test body from running.
            ASSERT_TRUE(WriteClip(clip, 160, 90, 20, 10));
            std::string vzip = (dir_ / "v.zip").string(), gzip = (dir_ / "g.zip").string();
            ASSERT_TRUE(WriteZip(vzip, {{"clip.mp4", ReadAll(clip)}}));
            // Three solid-colour frames, named by number, make up the picture archive.
            ASSERT_TRUE(WriteZip(gzip, {{"1.png", PngBytes(64, 64, 200, 40, 40)},
                                        {"2.png", PngBytes(64, 64, 40, 200, 40)},
                                        {"3.png", PngBytes(64, 64, 40, 40, 200)}}));
            server_.Put("/media/" + safe + "/video.zip", {ReadAll(vzip)});
            server_.Put("/media/" + safe + "/gif.zip", {ReadAll(gzip)});
            nlohmann::ordered_json entry = {{"package_name", "com.example." + safe},
                                            {"platform", "android"},
                                            {"status", 1},
                                            {"game_name", name},
                                            {"desc", ""},
                                            {"game_download_url", ""},
                                            {"gif_download_url", server_.Url("/media/" + safe + "/gif.zip")},
                                            {"download_url", server_.Url("/media/" + safe + "/video.zip")},
                                            {"adjust_name", safe}};
            // The comma goes in front of the second entry but not the first, so the text between
            // the brackets is a valid JSON array.
            list += (list.empty() ? "" : ",") + entry.dump();
        }
        server_.Put("/adjust/cache_cross_video", {R"({"code":0,"data":[)" + list + "]}"});
        // No network video ever loads, so a video request falls to the house ad.
        std::ofstream(dir_ / "settings.json") << R"({"services":{"promotionServer":")" << server_.Url("")
                                              << R"("},"sdk":{"ads":{"videoLoadDelay":100000}}})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard output of a headless run; the exit code must be 0.
    std::string Run(const std::string& extra) {
        // The same settings and data folder go to each run; what differs between runs is passed in
        // extra.
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --settings '" +
                          (dir_ / "settings.json").string() + "' --data-dir '" + (dir_ / "data").string() +
                          "' " + extra + " 2>/dev/null";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    // Counts the log lines that hold the two pairs side by side in this order. The comparison
    // yields 0 or 1, which is added to n. A log that does not exist gives 0, because the first
    // getline fails.
    int CrossRewards() {
        int n = 0;
        std::ifstream in(dir_ / "data" / "sdk" / "attribution.jsonl");
        for (std::string line; std::getline(in, line);)
            n += line.find(R"(["id","Crossreward"],["type","3"])") != std::string::npos;
        return n;
    }

    FileServer server_;
    fs::path dir_;
};

TEST_F(CrossPromotionTest, DownloadsBothGamesThenShowsTheHouseAdAndPaysOnClose) {
    std::string out = Run("--seconds 20");
    EXPECT_NE(out.find("scene: MainScene\n"), std::string::npos) << out;
    // The list is fetched once in the whole run, although two games are loaded from it.
    EXPECT_EQ(server_.Targets("/adjust/cache_cross_video").size(), 1u);
    for (const char* game : {"ZombieLand", "NightRun"})
        for (const char* kind : {"video", "gif"}) {
            std::string path = std::string("/media/") + game + "/" + kind + ".zip";
            // Comparing the whole list checks two things: the archive was requested a single time,
            // and from its first byte. A repeated or resumed download would add another range and
            // fail here.
            EXPECT_EQ(server_.Ranges(path), std::vector<std::string>{"bytes=0-"}) << path;
        }
    fs::path data = dir_ / "data";
    // The colon of the title becomes "-" in the folder name, so "Zombie: Land" is unpacked under
    // "Zombie- Land", while "Night Run" stays as it is.
    EXPECT_TRUE(fs::exists(data / "Video/Zombie- Land/clip.mp4"));
    EXPECT_TRUE(fs::exists(data / "Video/Night Run/clip.mp4"));
    EXPECT_TRUE(fs::exists(data / "Gif/Zombie- Land/3.png"));
    EXPECT_TRUE(fs::exists(data / "Gif/Night Run/1.png"));
    auto record = nlohmann::json::parse(ReadAll((data / "CrossData/CrossSave").string()));
    // Two games with one video and one picture archive apiece bring each of the four counters to
    // 2.
    for (const char* counter : {"DownLoadVideo", "DownLoadGif", "ZipVideoUnpackNum", "ZipGifUnpackNum"})
        EXPECT_EQ(record[counter], 2) << counter;
    // The saved record holds the changed title, the same text as the folder name, not the one the
    // server sent.
    EXPECT_EQ(record["packageNeeds"][0]["game_name"], "Zombie- Land");

    // From here on no request can be answered, so the next two runs depend on what the first left
    // in the data folder.
    server_.Stop();
    out = Run("--seconds 8");
    EXPECT_NE(out.find("scene: MainScene\n"), std::string::npos) << out;

    // The script waits for the close button to exist before clicking it, since the ad has to be on
    // screen first, and waits a little longer before quitting. The stream is a temporary that
    // closes at the end of this statement, so the file is complete when the game starts.
    std::ofstream(dir_ / "ad.txt") << "await scene MainScene\n"
                                      "wait 30\n"
                                      "video 2\n"
                                      "await object \"CrossCanvas(Clone)/HorizontalPrefab/btn_Close\" 1700\n"
                                      "click \"CrossCanvas(Clone)/HorizontalPrefab/btn_Close\"\n"
                                      "wait 5\n"
                                      "quit\n";
    Run("--seconds 60 --input-script '" + (dir_ / "ad.txt").string() + "'");
    // One matching line in the log: a single close must pay once, neither nothing nor twice.
    EXPECT_EQ(CrossRewards(), 1);
}
