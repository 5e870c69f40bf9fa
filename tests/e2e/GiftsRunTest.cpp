// The gifts of one lobby day on the real executable: a level-12 save made with savetool; the
// scripted opening popups, money tab, VIP pass, chapter money and calendar; the save and the
// device journal read back, twice over for the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/SaveTool.h"
#include "engine/io/DateTime.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// The executable starts at this clock, and the stamp checks count seconds from it.
constexpr const char* kClock = "2027-01-10T10:00:00";
// Twelve hours before the start and on the previous calendar day, so a stamp left untouched by the
// run reads -43200 seconds.
constexpr const char* kHalfDayEarlier = "2027-01-09T22:00:00";

// Reads in binary mode so that comparing two results compares exact bytes. A file that cannot be
// opened yields an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// A malformed stamp is recorded as a failure but does not stop the test; the default DateTime lets
// the remaining checks run.
engine::DateTime At(const std::string& iso) {
    auto t = engine::DateTime::Parse(iso);
    EXPECT_TRUE(t) << iso;
    return t.value_or(engine::DateTime());
}
// Seconds from `from` to the saved instant `iso`.
double Since(const char* from, const nlohmann::json& iso) {
    // Negative when the stamp is earlier than `from`. A stamp of 2027-01-11T10:00:45 against
    // kClock gives 86445.
    return At(iso.get<std::string>()).SecondsSince(At(from));
}
}  // namespace

// Holds one data folder per process, named by its pid so that parallel test processes do not share
// it. Each round goes Prepare, Run, Decoded: Prepare wipes the folder, Run lets the executable
// rewrite the save there, and Decoded reads what it left.
class GiftsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-gifts-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path SaveFile() const { return dir_ / "Data" / "Save"; }
    // A fresh data folder holding only the prepared save.
    void Prepare(const nlohmann::json& fields) {
        // Without this wipe the second round would start with the first round's save and journal,
        // and the byte comparison would mean nothing.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        ASSERT_TRUE(EncodeSave(fields, dir_ / "save.json", SaveFile().string()));
    }
    nlohmann::json Decoded() const { return DecodeSave(SaveFile().string()); }
    void Run(int seed) {
        const std::string script = std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/gifts-day.txt";
        const std::string cmd = std::string(BARRICADE_EXE) + " --headless --frames 6000 --seed " +
                                std::to_string(seed) + " --clock " + kClock + " --data-dir '" +
                                dir_.string() + "' --input-script '" + script + "' 2>/dev/null";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        // Does not end the test on a bad exit code, so the checks on the save still report.
        EXPECT_EQ(code, 0) << out;
    }
    fs::path dir_;
};

TEST_F(GiftsRunTest, OpeningPopupsMoneyTabVipChapterAndTheNextDaysDoubleRepeatByteForByte) {
    // Both rounds start from these fields. The money, gold and stamps here are the opening terms
    // of the sums and time windows checked below.
    const nlohmann::json start = {{"wave", 12},
                                  {"NeedShowTutorial", false},
                                  {"FirstEnterGame", false},
                                  {"needToShowMark", true},
                                  {"PlayerMoney", 100},
                                  {"ReviveGoldCoins", 300},
                                  {"LastGainRewardTime", kHalfDayEarlier},
                                  {"LastDailyRewardGainTime", kHalfDayEarlier}};
    std::string firstSave, firstJournal;
    for (int run = 0; run < 2; ++run) {
        Prepare(start);
        Run(21);
        const nlohmann::json save = Decoded();
        // Stops here if the save did not decode to an object, since the lookups by key below need
        // one.
        ASSERT_TRUE(save.is_object());

        // Thirty days, -1 for unsigned and 1 for signed; only the first two may have changed.
        std::vector<int> signIn(30, -1);
        signIn[0] = signIn[1] = 1;
        EXPECT_EQ(save["SignInStatus"], nlohmann::json(signIn)) << "the 23:59 presses signed nothing";
        EXPECT_EQ(save["SignInTimes"], 2);
        const double signedAt = Since(kClock, save["LastSignInTime"]);
        // The window is 10:00:30 to 10:01:00 on the following day, so a stamp left by the first
        // day's sign-in fails the lower bound.
        EXPECT_GE(signedAt, 86400.0 + 30.0);
        EXPECT_LE(signedAt, 86400.0 + 60.0) << "stamped by the day-2 double";
        EXPECT_EQ(save["GetGoldVip"], 10);
        EXPECT_EQ(save["GetSilverVip"], 10);
        EXPECT_FALSE(save["needToShowMark"].get<bool>());
        const double giftAt = Since(kClock, save["LastGainRewardTime"]);
        // Above zero rules out the prepared stamp, which would give -43200.
        EXPECT_GT(giftAt, 0.0);
        EXPECT_LE(giftAt, 60.0) << "stamped by the free gift in the money tab";
        EXPECT_EQ(save["LastDailyRewardGainTime"], kHalfDayEarlier) << "the daily box was not taken";
        // Money: 100 + day 1 (500) + thanks (2000) + the free gift (500) + VIP rows 1 and 3 (200 +
        // 60 + 600 + 180) + the chapter money of page 2 (600). Gold: 300 - the level-3 box (200) +
        // VIP rows 2 and 4 (12 + 4 + 24 + 8) + day 2 doubled (2 x 10).
        EXPECT_EQ(save["PlayerMoney"], 100 + 500 + 2000 + 500 + 1040 + 600);
        // Comes to 168; 48 is the four VIP gold amounts together.
        EXPECT_EQ(save["ReviveGoldCoins"], 300 - 200 + 48 + 20);

        const nlohmann::json settings =
            nlohmann::json::parse(ReadAll(fs::path(BARRICADE_ASSETS_DIR) / "config" / "settings.json"));
        // The base address comes from the settings the game ships with, so changing it there needs
        // no change here.
        const std::string link = settings["store"]["url"].get<std::string>() + "?id=com.example.barricade";
        const std::string journal = ReadAll(dir_ / "sdk" / "device.jsonl");
        // The closing quote is part of the search, so a longer address that merely starts with
        // this link does not match.
        EXPECT_NE(journal.find("\"openUrl\":\"" + link + "\""), std::string::npos) << journal;

        // The first round supplies the reference and the second is held to it, comparing the raw
        // save file rather than its decoded fields.
        if (run == 0) {
            firstSave = ReadAll(SaveFile());
            firstJournal = journal;
        } else {
            EXPECT_EQ(ReadAll(SaveFile()), firstSave) << "same seed, clock and script: same save";
            EXPECT_EQ(journal, firstJournal);
        }
    }
}
