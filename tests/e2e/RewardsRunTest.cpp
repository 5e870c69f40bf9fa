// The reward screens on the real executable: a prepared save, a script of clicks by name, a fixed
// seed and device clock; the save read back with savetool. The longer runs (a won battle, a video,
// the house ad) play the scripts of tests/e2e/scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <regex>

#include "e2e/SaveTool.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"
#include "support/VideoFixture.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {
// Passed to every run of this file, so stamps in the save can be compared with it and two runs
// with one seed can give equal files.
constexpr const char* kClock = "2027-01-10T10:00:00";

// An empty list gives 0, and an element that is not a number throws and fails the test.
int Sum(const nlohmann::json& list) {
    int n = 0;
    for (const auto& v : list) n += v.get<int>();
    return n;
}
}  // namespace

// A test prepares a save, plays a script written here or taken from the scripts directory, and
// reads the result as JSON or as raw bytes. Chance is held still by the seed and the clock. Tests
// that play twice prepare the save again before the second run, since the first has changed it.
class RewardsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the process id and the test's name in the path, tests running side by side do not
        // share a save.
        dir_ = fs::temp_directory_path() / ("barricade-rewards-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string SaveFile() const { return (dir_ / "Data" / "Save").string(); }
    void Prepare(nlohmann::json fields) {
        // Overwrites whatever the caller passed, so no test of this fixture can start with the
        // guide.
        fields["NeedShowTutorial"] = false;
        ASSERT_TRUE(EncodeSave(fields, dir_ / "save.json", SaveFile()));
    }
    nlohmann::json Decoded() const { return DecodeSave(SaveFile()); }
    // A short form for scripts built in the test: it stores the text and hands the file to RunFile
    // with a frame limit.
    void Run(const std::string& script, int frames, int seed) {
        std::ofstream(dir_ / "script.txt") << script;
        RunFile((dir_ / "script.txt").string(), seed, "--frames " + std::to_string(frames));
    }
    // Runs a script file to its quit; returns the standard output (with the trace lines).
    std::string RunFile(const std::string& script, int seed, const std::string& extra = "") {
        // The trace option makes the game print the grant line that WonBox reads. The extra text
        // is appended as it stands, so paths in it have to bring their own quotes, as Settings
        // does.
        const std::string cmd = std::string(BARRICADE_EXE) + " --headless --trace --seed " +
                                std::to_string(seed) + " --clock " + kClock + " --data-dir '" +
                                dir_.string() + "' --input-script '" + script + "' " + extra;
        int code = -1;
        std::string out = RunCommand(cmd + " 2>/dev/null", &code);
        // Recorded without leaving the function, because a fatal check is not allowed where a
        // string is returned.
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    // Scripts are read from the source tree, found relative to the assets. They need their own
    // quit, as RunFile sets no frame limit unless the caller adds one.
    static std::string Script(const std::string& name) {
        return std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/" + name;
    }
    // Returns the encoded file untouched, so comparing two runs also catches differences that the
    // decoded fields would not show.
    std::string SaveBytes() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Counts copies, not different cards: a single dealt card of ten copies raises the result by
    // 10.
    static int Cards(const nlohmann::json& save) {
        return Sum(save["WeaponCardNumList"]) + Sum(save["SkillCardNumList"]);
    }
    // A returning player's cards: one of the pistol and one of every skill but the third.
    static nlohmann::json Held(nlohmann::json fields) {
        // One pistol card and ten skill cards make 11, the number that the tests below repeat as
        // their starting count. A change here has to be made there too.
        std::vector<int> guns(27, 0);
        guns[0] = 1;
        fields["WeaponCardNumList"] = guns;
        fields["SkillCardNumList"] = {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
        return fields;
    }
    // The box level the result screen rolled, from its trace line.
    static int WonBox(const std::string& out) {
        std::smatch m;
        // For "grant money 120 exp 30 stars 3 box 2" the group captures 2. The money and
        // experience may have several digits, the stars and the box just one.
        EXPECT_TRUE(std::regex_search(out, m, std::regex("grant money \\d+ exp \\d+ stars \\d box (\\d)")))
            << out;
        // Without a match the failure is already recorded and 0 is returned, a level that no box
        // has, so callers must check it before using it as an index.
        return m.empty() ? 0 : std::stoi(m[1]);
    }
    fs::path dir_;
};

TEST_F(RewardsRunTest, TwoSuperGiftDrawsFromTheLobbyButtonPayTwoTilesAndRepeatByteForByte) {
    std::vector<int> levels(27, 0);
    levels[0] = 1;
    // Money, gold and all cards start at zero, so whatever the save holds afterwards is what the
    // two draws paid.
    const nlohmann::json start = {{"wave", 3},
                                  {"PlayerMoney", 0},
                                  {"ReviveGoldCoins", 0},
                                  {"WeaponLevelList", levels},
                                  {"WeaponCardNumList", std::vector<int>(27, 0)},
                                  {"SkillCardNumList", std::vector<int>(11, 0)}};
    const std::string gift = "\"UICanvas/UISuperGiftBox(Clone)/Box/";
    // The wait of 260 after each click leaves the draw time to finish before the next click. All
    // waits come to 680 of the 900 frames.
    const std::string script = "await scene MainScene\nwait 120\nclick btn_SuperGift\nwait 20\nclick " +
                               gift + "freeGetPrize\"\nwait 260\nclick " + gift +
                               "freeGetPrize\"\nwait 260\nclick " + gift + "btn_BackBg\"\nwait 20\nquit\n";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Prepare(start);
        Run(script, 900, 11);
        auto save = Decoded();
        const int money = save["PlayerMoney"], gold = save["ReviveGoldCoins"];
        const int cards = Sum(save["WeaponCardNumList"]) + Sum(save["SkillCardNumList"]);
        // Two tiles won: each is money (300-1000), gold (3-10) or cards (3-10).
        auto inRange = [](int v, int lo, int hi) { return v == 0 || (v >= lo && v <= 2 * hi); };
        // The upper limit is doubled because both tiles may be of one kind: two gold tiles of 10
        // give 20, while 21 is too much. A kind that was not drawn must be exactly 0.
        EXPECT_TRUE(inRange(money, 300, 1000) && inRange(gold, 3, 10) && inRange(cards, 3, 10))
            << save.dump();
        // Adding the three comparisons counts the kinds won: 1 when both tiles were alike, 2 when
        // they differed.
        const int kinds = (money > 0) + (gold > 0) + (cards > 0);
        EXPECT_TRUE(kinds >= 1 && kinds <= 2) << money << " " << gold << " " << cards;
        // With two kinds, each amount comes from a single tile, so the limits of one tile apply:
        // 20 gold would pass above but fails here.
        if (kinds == 2) {
            EXPECT_TRUE(money <= 1000 && gold <= 10 && cards <= 10);
        }
        // Puts the winnings in the test log, which helps when a change to the draw makes the same
        // seed pay something else.
        std::printf("super gift run: money %d gold %d cards %d\n", money, gold, cards);
        EXPECT_FALSE(save["needShowNewPlayerPrize"].get<bool>());
        std::ifstream in(SaveFile(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first pass keeps the file and the second compares with it, so both have to start
        // from the same save, script and seed.
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "same seed and clock, same save";
    }
}

TEST_F(RewardsRunTest, ALuckyCardDrawFromTheStageTabPaysOneCardOfTheChosenCurrency) {
    const std::string lucky = "\"UICanvas/UILuckyCardPanel(Clone)/Box/";
    // The order matters: the currency is chosen first, btn_Add then raises the stake to level 2,
    // and btn_Prize draws. The long wait lets the card be paid before the panel is closed.
    const std::string script = "await scene MainScene\nwait 120\nclick btn_Lucky\nwait 20\nclick " + lucky +
                               "btn_Gold\"\nwait 5\nclick " + lucky + "btn_Add\"\nwait 5\nclick " + lucky +
                               "btn_Prize\"\nwait 300\nclick " + lucky + "btn_Back\"\nwait 20\nquit\n";
    // The gold is exactly the price of a level-2 draw, so paying leaves 0 and the final balance is
    // the prize alone. The 50 money must stay as it is because the other currency was chosen.
    Prepare({{"wave", 3}, {"PlayerMoney", 50}, {"ReviveGoldCoins", 200}});
    Run(script, 700, 5);
    auto save = Decoded();
    EXPECT_EQ(save["PlayerMoney"], 50);
    // Gold at level 2: 200 paid, one card of 40 to 360 in steps of 2 won.
    const int gold = save["ReviveGoldCoins"];
    EXPECT_TRUE(gold >= 40 && gold <= 360 && gold % 2 == 0) << gold;
}

TEST_F(RewardsRunTest, AFreeWheelSpinAndAPickStampTheSpinTimeAndPayTheSlot) {
    const std::string wheel = "\"UICanvas/UIPrizePanel(Clone)/Box/";
    const std::string script = "await scene MainScene\nwait 120\nclick btn_Prize\nwait 30\nclick " + wheel +
                               "btn_Buy\"\nwait 300\nclick " + wheel + "btn_Choose0\"\nwait 60\nclick " +
                               wheel + "btn_Back\"\nwait 20\nquit\n";
    // One gun at level 1 and the rest at 0, with zero cards below, gives the draw a fixed starting
    // state.
    std::vector<int> levels(27, 0);
    levels[0] = 1;
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // The save is written anew for each pass, because the first spin stamps its time and a
        // second would no longer be free.
        Prepare({{"wave", 3},
                 {"PlayerMoney", 0},
                 {"ReviveGoldCoins", 0},
                 {"WeaponLevelList", levels},
                 {"WeaponCardNumList", std::vector<int>(27, 0)},
                 {"SkillCardNumList", std::vector<int>(11, 0)}});
        Run(script, 800, 5);
        auto save = Decoded();
        // The first 16 characters reach to the minute. The seconds are left out because the spin
        // happens some time after the game has started.
        EXPECT_EQ(save["LastRotateTime"].get<std::string>().substr(0, 16), "2027-01-10T10:00")
            << save["LastRotateTime"];
        // Adds amounts of different units, which works since all of them start at zero. Any prize
        // shows up as a number above 0, whichever kind it is.
        const int won = save["PlayerMoney"].get<int>() + save["ReviveGoldCoins"].get<int>() +
                        Sum(save["WeaponCardNumList"]) + Sum(save["SkillCardNumList"]);
        // Rows 1 to 7 pay 500 or 1000 money, 10 or 20 gold, one card, or a box for the box screen;
        // this seed stops on a money slot.
        EXPECT_EQ(won, 500) << save.dump();
        std::ifstream in(SaveFile(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "same seed and clock, same save";
    }
}

// The first slot is already taken by a level-2 box, so the won one has to land at index 1 and
// leave index 2 empty.
TEST_F(RewardsRunTest, AfterAWonBattleTheBoxFliesIntoTheFirstEmptySlot) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Prepare({{"BoxList", {2, 0, 0}}});
        const std::string out = RunFile(Script("wonbox-slot.txt"), 7);
        // The level is read from the run itself, so the test checks that the rolled box reaches
        // the slot without fixing which level the seed gives.
        const int box = WonBox(out);
        auto save = Decoded();
        EXPECT_EQ(save["BoxList"], nlohmann::json({2, box, 0})) << out;
        // Thirteen characters reach to the hour. The battle is played before the box is stored, so
        // the minutes may have moved on from 10:00.
        EXPECT_EQ(save["LastGetBoxTime"][1].get<std::string>().substr(0, 13), "2027-01-10T10")
            << "the slot's timer starts on the device clock";
        if (run == 0)
            first = SaveBytes();
        else
            EXPECT_EQ(SaveBytes(), first) << "same seed and clock, same save";
    }
}

TEST_F(RewardsRunTest, WithEverySlotTakenTheWonBoxIsOpenedForGold) {
    // No slot is free, and 100 gold covers even the dearest of the three prices, 80, so the
    // purchase cannot fail for lack of gold.
    Prepare(Held({{"BoxList", {1, 2, 3}}, {"ReviveGoldCoins", 100}}));
    const int before = 11;  // the cards Held gives
    const std::string out = RunFile(Script("wonbox-full.txt"), 7);
    const int box = WonBox(out);
    // Fatal, because box - 1 indexes the arrays below and the 0 of an unread trace line would
    // point before their start.
    ASSERT_TRUE(box >= 1 && box <= 3) << out;
    auto save = Decoded();
    const int price[] = {10, 30, 80};
    // A level-2 box costs price[1] = 30 and leaves 70 gold.
    EXPECT_EQ(save["ReviveGoldCoins"], 100 - price[box - 1]);
    EXPECT_EQ(save["BoxList"], nlohmann::json({1, 2, 3})) << "the slots are left alone";
    // The box screen dealt the box: 2 to 4, 3 to 6 or 5 to 8 cards of 10, 15 or 30 copies.
    const int copies[] = {10, 15, 30}, least[] = {2, 3, 5}, most[] = {4, 6, 8};
    const int grown = Cards(save) - before;
    // Every card comes in the same number of copies, so the gain must divide evenly. A level-2 box
    // that adds 60 copies holds 60 / 15 = 4 cards, within its 3 to 6.
    EXPECT_EQ(grown % copies[box - 1], 0) << grown;
    EXPECT_GE(grown / copies[box - 1], least[box - 1]);
    EXPECT_LE(grown / copies[box - 1], most[box - 1]);
}

TEST_F(RewardsRunTest, AnUnlockedBoxInTheFirstSlotOpensAndLeavesTheSlotEmpty) {
    // A full day before the run's clock, which is longer than the level-1 box has to wait, so it
    // opens without any gold being needed.
    const std::string day = "2027-01-09T10:00:00";
    Prepare(Held({{"wave", 3},
                  {"BoxList", {1, 0, 0}},
                  {"LastGetBoxTime", {day, day, day}},
                  {"BoxReduceTime", {0, 0, 0}}}));
    const int before = 11;  // the cards Held gives
    RunFile(Script("boxslot-open.txt"), 7);
    auto save = Decoded();
    // Opening must clear the slot as well as deal the cards, otherwise the same box could be
    // opened again.
    EXPECT_EQ(save["BoxList"], nlohmann::json({0, 0, 0}));
    const int grown = Cards(save) - before;  // 2 to 4 cards of 10 copies
    EXPECT_TRUE(grown == 20 || grown == 30 || grown == 40) << grown;
}

TEST_F(RewardsRunTest, AWatchedVideoOnTheLevelBoxLadderDealsTheLevelOneBox) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // The starting cards come from Held and the save is rewritten for each pass, so the gain
        // is always measured from 11.
        Prepare(Held({{"wave", 3}}));
        const int before = 11;  // the cards Held gives
        RunFile(Script("levelbox-video.txt"), 7);
        EXPECT_EQ(Cards(Decoded()) - before, 5) << "one card of five copies";
        if (run == 0)
            first = SaveBytes();
        else
            EXPECT_EQ(SaveBytes(), first) << "same seed and clock, same save";
    }
}

// No network video loads during the run, and the cross-promotion cache holds one unpacked game,
// so a rewarded video falls to the house ad.
class HouseAdRunTest : public RewardsRunTest {
protected:
    // The base runs first because it names the directory and empties it. Files written before that
    // call would be lost.
    void SetUp() override {
        RewardsRunTest::SetUp();
        // The folders under Video and Gif and the record's game_name all use this one string, so
        // the cached files and their entry stay matched.
        const std::string game = "Night Run";
        fs::create_directories(dir_ / "Video" / game);
        fs::create_directories(dir_ / "Gif" / game);
        fs::create_directories(dir_ / "CrossData");
        // A failed check in SetUp keeps the test body from running, so a missing clip is reported
        // here and not as a missing reward.
        ASSERT_TRUE(WriteClip((dir_ / "Video" / game / "clip.mp4").string(), 160, 90, 20, 10));
        // The pictures are numbered from 1, giving 1.png to 3.png.
        for (int i = 1; i <= 3; ++i)
            std::ofstream(dir_ / "Gif" / game / (std::to_string(i) + ".png"), std::ios::binary)
                << PngBytes(64, 64, 40 * i, 200, 40);
        // The ordered type keeps the keys in the order written here, where plain json would sort
        // them by name.
        nlohmann::ordered_json entry = {{"package_name", "com.example.NightRun"},
                                        {"platform", "android"},
                                        {"status", 1},
                                        {"game_name", game},
                                        {"desc", ""},
                                        {"game_download_url", ""},
                                        {"gif_download_url", ""},
                                        {"download_url", ""},
                                        {"adjust_name", "NightRun"}};
        nlohmann::ordered_json record = {{"packageNeeds", {entry}}, {"DownLoadVideo", 1},
                                         {"DownLoadGif", 1},        {"ZipVideoUnpackNum", 1},
                                         {"ZipGifUnpackNum", 1},    {"NeedOpenOtherGame", false},
                                         {"ad_cache_start", true},  {"ad_cache_end", true}};
        std::ofstream(dir_ / "CrossData" / "CrossSave") << record.dump();
        // Takes effect only in runs that pass Settings() to RunFile, since the base's command
        // names no settings file.
        std::ofstream(dir_ / "settings.json") << R"({"sdk":{"ads":{"videoLoadDelay":100000}}})";
    }
    std::string Settings() const { return "--settings '" + (dir_ / "settings.json").string() + "'"; }
    // Counts the log lines that contain the reward's id and type next to each other. The text is
    // matched without spaces, so it relies on compact JSON. A log that was never written gives 0.
    int CrossRewards() const {
        int n = 0;
        std::ifstream in(dir_ / "sdk" / "attribution.jsonl");
        for (std::string line; std::getline(in, line);)
            n += line.find(R"(["id","Crossreward"],["type","3"])") != std::string::npos;
        return n;
    }
};

TEST_F(HouseAdRunTest, TheWheelsVideoSpinShowsTheHouseAdWhoseClosePaysTheSpin) {
    std::vector<int> levels(27, 0);
    levels[0] = 1;
    // The last spin is set an hour before the run's clock, and all balances are zero, so anything
    // held at the end was paid by the video spin.
    Prepare({{"wave", 3},
             {"PlayerMoney", 0},
             {"ReviveGoldCoins", 0},
             {"LastRotateTime", "2027-01-10T09:00:00"},  // the free spin is used
             {"WeaponLevelList", levels},
             {"WeaponCardNumList", std::vector<int>(27, 0)},
             {"SkillCardNumList", std::vector<int>(11, 0)}});
    RunFile(Script("housead-wheel.txt"), 5, Settings());
    auto save = Decoded();
    // Exactly one report: closing the ad must count once, and a reward paid some other way would
    // leave this at 0.
    EXPECT_EQ(CrossRewards(), 1);
    EXPECT_EQ(save["LastRotateTime"], "2027-01-10T09:00:00") << "a video spin leaves the free spin's time";
    const int won = save["PlayerMoney"].get<int>() + save["ReviveGoldCoins"].get<int>() + Cards(save);
    // Only some gain is required, since this test is about the ad paying the spin and not about
    // which slot the seed reaches.
    EXPECT_GT(won, 0) << save.dump();
    std::printf("house-ad spin won %d\n", won);
}
