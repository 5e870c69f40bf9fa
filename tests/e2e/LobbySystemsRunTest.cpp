// The lobby's popups on the real executable: saves prepared and decoded with savetool, scripts of
// clicks by name, a fixed device clock, and a loopback time service for the idle income.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/SaveTool.h"
#include "foundation/SaveData.h"
#include "support/LoopbackServer.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// The saves' timestamps are chosen against this device time, so moving it changes waits and prices
// in the tests that keep the default.
constexpr const char* kClock = "2027-01-10T10:00:00";
// Opens a double quote that the caller has to close after the rest of the path, as the box test
// does with Box\" and btn_Open\".
const std::string kFrame = "\"UICanvas/UIMainPanel(Clone)";
}  // namespace

// Gives each test its own data directory. A test usually calls Prepare to write the save, Run to
// play a script on it and Decoded to read what the game stored. The save stays on disk between
// runs of one test, so a second run goes on from the first unless Prepare is called again.
class LobbySystemsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's saves.
        dir_ = fs::temp_directory_path() / ("barricade-lobbysys-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a directory under the same name, and its old save would
        // change how the game starts.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string SaveFile() const { return (dir_ / "Data" / "Save").string(); }
    // A new save record with these fields, of a returning player unless they say otherwise.
    void Prepare(nlohmann::json fields) {
        // The default is filled in only when the field is absent, so a test can still ask for the
        // guide. The argument is a copy, which leaves the caller's object unchanged for a second
        // Prepare.
        if (!fields.contains("NeedShowTutorial")) fields["NeedShowTutorial"] = false;
        ASSERT_TRUE(EncodeSave(fields, dir_ / "save.json", SaveFile()));
    }
    nlohmann::json Decoded() const { return DecodeSave(SaveFile()); }
    // Writes the script and any settings into the test's directory, runs the executable there and
    // returns its standard output. A script without a quit relies on the frame count to end the
    // run, so the count has to exceed the waits: the box script's 120 + 5 + 5 + 170 + 120 make 420
    // of 500.
    std::string Run(const std::string& script, int frames, const std::string& clock = kClock,
                    const std::string& settings = "") {
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before the command reads it.
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --frames " + std::to_string(frames) +
                          " --clock " + clock + " --data-dir '" + dir_.string() + "' --input-script '" +
                          (dir_ / "script.txt").string() + "'";
        if (!settings.empty()) {
            std::ofstream(dir_ / "settings.json") << settings;
            cmd += " --settings '" + (dir_ / "settings.json").string() + "'";
        }
        // Starting from -1 means that a code which was never filled in fails the check below.
        int code = -1;
        std::string out = RunCommand(cmd + " 2>/dev/null", &code);
        // A fatal ASSERT needs a function returning void, so a bad exit code is recorded here and
        // the caller still gets the output.
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    fs::path dir_;
};

// No Prepare here: without a save in the fresh directory the game starts as for a new player,
// which brings up the guide.
TEST_F(LobbySystemsRunTest, TheGuideLeadsANewPlayerThroughTenPressesAndTwoBattles) {
    const std::string guide = "click \"UICanvas/UITutorialPanel(Clone)/Canvas/";
    // Closes the quote that guide opens: press("OpenWave", 40) becomes a click on
    // .../Canvas/OpenWave and a line "wait 40". The two battle starts pass 0 because an await
    // follows them.
    auto press = [&](const char* target, int wait) {
        return guide + target + "\"\nwait " + std::to_string(wait) + "\n";
    };
    std::string out = Run("await scene MainScene\nwait 60\n" + press("OpenSignIn", 40) + press("SignIn", 60) +
                              press("OpenWave", 40) + press("StartWave", 0) +
                              // Level 1: past the skill pick, then the HUD's back button.
                              "await object SelectButton 900\nclick SelectButton\nwait 30\nclick btn_Back\n"
                              "await scene MainScene 600\nwait 120\n" +
                              press("OpenWeapon", 40) + press("SelectSubWeapon", 40) +
                              press("SelectShotGun", 40) + press("Back", 60) + press("OpenWave22", 40) +
                              press("StartWave22", 0) + "await scene LoadingScene 100\nwait 10\nquit\n",
                          2400);
    std::vector<std::string> scenes;
    // Skips the seven characters of "scene: " and takes the rest of the line. For "scene: Login"
    // at position 0 the newline is at 12, so the length is 12 - 0 - 7 = 5.
    for (size_t at = out.find("scene: "); at != std::string::npos; at = out.find("scene: ", at + 1))
        scenes.push_back(out.substr(at + 7, out.find('\n', at) - at - 7));
    // The whole sequence is compared, so an extra or repeated scene load fails as well. It ends on
    // the second LoadingScene because the script quits shortly after that scene appears.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Login", "MainScene", "LoadingScene", "new11", "MainScene",
                                                "LoadingScene"}))
        << out;
    EXPECT_FALSE(Decoded()["NeedShowTutorial"].get<bool>()) << "the last press ends the guide";
}

TEST_F(LobbySystemsRunTest, ABoxSlotOpensTheBoxScreenForItsPriceAndTheClockSetBackLengthensTheWait) {
    // Twenty minutes left on a level-2 box: 9 gold opens it at once on the box screen.
    const nlohmann::json start = {
        {"BoxList", {2, 0, 0}},
        {"LastGetBoxTime", {"2027-01-10T09:20:00", "0001-01-01T00:00:00", "0001-01-01T00:00:00"}},
        {"BoxReduceTime", {0, 0, 0}},
        {"ReviveGoldCoins", 100},
        {"WeaponCardNumList", std::vector<int>(27, 1)},
        {"SkillCardNumList", std::vector<int>(11, 1)}};
    Prepare(start);
    const std::string slot = kFrame + "/BoxPoolItem/BoxSlot0/";
    const std::string open = "await scene MainScene\nwait 120\nclick " + slot + "Box\"\nwait 5\nclick " +
                             slot + "btn_Open\"\nwait 5\n";
    int cards = 0;
    // Called with -1 before the run and +1 after it, this leaves the gain in cards: -38 first,
    // then +83 if three cards of 15 were dealt, which makes 45.
    auto count = [&cards](const nlohmann::json& save, int sign) {
        for (int n : save["WeaponCardNumList"]) cards += sign * n;
        for (int n : save["SkillCardNumList"]) cards += sign * n;
    };
    // This has to come before Run, which replaces the save that Decoded reads.
    count(Decoded(), -1);
    Run(open + "wait 170\ntap 20 20\nwait 120\n", 500);
    auto save = Decoded();
    EXPECT_EQ(save["ReviveGoldCoins"], 91);
    EXPECT_EQ(save["BoxList"], nlohmann::json({0, 0, 0})) << "the screen emptied the slot";
    count(save, 1);
    EXPECT_TRUE(cards % 15 == 0 && cards >= 3 * 15 && cards <= 6 * 15) << "3 to 6 cards of 15: " << cards;
    // The same save, seed and clock deal the same cards.
    Prepare(start);
    Run(open + "wait 170\ntap 20 20\nwait 120\n", 500);
    // Comparing the full dump covers every stored field, not just the cards. Run passes no seed
    // option, so the repeat also relies on the game starting from the same seed by itself.
    EXPECT_EQ(Decoded().dump(), save.dump());

    // A day earlier the wait is a day longer, and 100 gold buys nothing.
    Prepare({{"BoxList", {2, 0, 0}},
             {"LastGetBoxTime", {"2027-01-10T09:20:00", "0001-01-01T00:00:00", "0001-01-01T00:00:00"}},
             {"BoxReduceTime", {0, 0, 0}},
             {"ReviveGoldCoins", 100}});
    // Now the box's time lies 23 hours 20 minutes in the future. With the one-hour wait added, 24
    // hours 20 minutes remain, against twenty minutes in the first case.
    Run(open, 400, "2027-01-09T10:00:00");
    save = Decoded();
    EXPECT_EQ(save["ReviveGoldCoins"], 100);
    EXPECT_EQ(save["BoxList"], nlohmann::json({2, 0, 0}));
    // A refused purchase must not restart the timer either, so the old stamp has to survive
    // unchanged.
    EXPECT_EQ(save["LastGetBoxTime"][0], "2027-01-10T09:20:00");
}

TEST_F(LobbySystemsRunTest, MissionsCollectOneStepPerTap) {
    Prepare({{"wave", 4}, {"PlayerMoney", 0}});
    const std::string get = "\"UICanvas/UIMissionPanel(Clone)/Bg/Content/0/btn_Get\"\nwait 3\n";
    // The calendar and then the wheel are closed in the order they open, before the script turns
    // to the lobby's own button. Four taps on btn_Get follow, while the mission is expected to
    // stand at 3 with 4 next.
    Run("await scene MainScene\nwait 120\nclick UICanvas/UISignInPanel(Clone)/Bg/btn_Back\nwait 10\n"
        "click UICanvas/UIPrizePanel(Clone)/Box/btn_Back\nwait 10\n"
        "click btn_Mission\nwait 10\nclick " +
            get + "click " + get + "click " + get + "click " + get,
        400);
    auto save = Decoded();
    EXPECT_EQ(save["PlayerMoney"], 300);
    EXPECT_EQ(save["NowMissionTarget"][0], 3);
    EXPECT_EQ(save["NextMissionTarget"][0], 4);
}

TEST_F(LobbySystemsRunTest, IdleIncomeCountsAgainstTheLoopbackTimeService) {
    // Created before Run because its address goes into the settings, and its answer has to be in
    // place before the game asks.
    LoopbackServer server;
    // 10:00 on the device; the service says 12:00 UTC on the first of March.
    server.Answer("/cgi-bin/gts/time5a.pr", {.body = "ok1803902400000"});
    // Both stamps lie weeks after the device's January date, so the device clock alone would give
    // a negative span. Income above zero therefore needs the service's time.
    Prepare({{"PlayerMoney", 0},
             {"LastGetTimeMoney", "2027-03-01T11:00:00"},
             {"LastGetTimeCoins", "2027-03-01T11:00:00"}});
    const std::string panel = "\"UICanvas/UITimeGainPanel(Clone)/Bg/Panel/";
    Run("await scene MainScene\nwait 120\nclick btn_TImeGain\nwait 10\nclick " + panel +
            "btn_GetMoney\"\nwait 5\n",
        400, kClock, R"({"services":{"timeServer":")" + server.Base() + R"("}})");
    // Opening the panel and collecting must share one request. The check is fatal because the
    // values below mean nothing without the reply.
    ASSERT_EQ(server.Received().size(), 1u);
    auto save = Decoded();
    // The reply's instant in this machine's local time, as the game reads it.
    const auto local = nlohmann::json::parse(RunCommand("date -d @1803902400 +'\"%Y-%m-%dT%H:%M:%S\"'"));
    // The date command prints its result inside double quotes, so parsing yields a JSON string
    // that compares directly with the stored field.
    EXPECT_EQ(save["LastGetTimeMoney"], local) << "stamped with network time";
    EXPECT_EQ(save["LastGetTimeCoins"], "2027-03-01T11:00:00") << "the gold side untouched";
    // The amount is left open because the span depends on the machine's time zone: one hour in
    // UTC, two hours at UTC+1.
    EXPECT_GT(save["PlayerMoney"].get<int>(), 0);
}

TEST_F(LobbySystemsRunTest, TheRankRewardPaysOneGoldPerTenPower) {
    Prepare({{"FightPower", 5125}, {"LastAddRankPower", 5000}, {"ReviveGoldCoins", 0}, {"LastRank", 0}});
    Run("await scene MainScene\nwait 120\nclick btn_Rank\nwait 60\n"
        "click \"UICanvas/UIRankListPanel(Clone)/Bg/scroll/PlayerRow/btn_Get\"\nwait 5\n",
        400);
    auto save = Decoded();
    // The power grew by 5125 - 5000 = 125, and a tenth of that is 12.5, paid as 12. The stamp
    // below still moves to the full 5125, so the odd 5 is not carried over.
    EXPECT_EQ(save["ReviveGoldCoins"], 12);
    EXPECT_EQ(save["LastAddRankPower"], 5125);
    const int rank = save["LastRank"];
    // The centre 94875 equals 100000 minus the power of 5125. The rank may fall anywhere from
    // 94775 to 94894.
    EXPECT_GE(rank, 94875 - 100);
    EXPECT_LE(rank, 94875 + 19);
}

TEST_F(LobbySystemsRunTest, SettingsAreStoredInTheSave) {
    Prepare({{"BGMMute", false}, {"ShockOff", false}, {"QualityLevel", 0}});
    const std::string box = "\"UICanvas/UISettingPanel(Clone)/Bg/";
    Run("await scene MainScene\nwait 120\nclick btn_Setting\nwait 10\nclick " + box +
            "btn_Check\"\nwait 2\nclick " + box + "btn_Shock\"\nwait 2\nclick " + box +
            "btn_Low\"\nwait 2\nclick " + box + "btn_Close\"\nwait 5\n",
        400);
    auto save = Decoded();
    EXPECT_TRUE(save["BGMMute"].get<bool>());
    // Neither prepared nor clicked, this flag shows that btn_Check changes the music setting
    // alone.
    EXPECT_FALSE(save["AudioMute"].get<bool>());
    EXPECT_TRUE(save["ShockOff"].get<bool>());
    EXPECT_EQ(save["QualityLevel"], 1);
    // The field is not in the prepared save and no click touches it, so 0.5 is the value it has by
    // default.
    EXPECT_FLOAT_EQ(save["Mouselimit"].get<float>(), 0.5f);
}

TEST_F(LobbySystemsRunTest, QuitInTheBattlesSettingsAbandonsTheStage) {
    Prepare({{"Mouselimit", 0.5}});
    std::string out =
        Run("await scene MainScene\nwait 120\nclick btn_StartGame\nawait object SelectButton 900\n"
            "click SelectButton\nwait 30\nclick btn_Pause\nwait 20\n"
            "click \"UICanvas/UISettingPanel(Clone)/Bg/btn_Setting\"\nawait scene MainScene 100\n"
            "wait 5\nquit\n",
            1600);
    // The lobby is also logged before the battle, so the search for the return starts from this
    // position. The newline in the pattern keeps a longer scene name with the same beginning from
    // matching.
    const auto battle = out.find("scene: new11\n");
    ASSERT_NE(battle, std::string::npos) << out;
    EXPECT_NE(out.find("scene: MainScene\n", battle), std::string::npos) << "back in the lobby: " << out;
    std::ifstream log(dir_ / "sdk" / "attribution.jsonl");
    nlohmann::json last;
    // Each line is one JSON record, and the last one read is kept. Parsing without exceptions
    // turns a broken line into a discarded value. That value, or the null left when the log is
    // absent, fails the check below instead of throwing.
    for (std::string line; std::getline(log, line);) last = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(last.contains("parameters")) << last.dump();
    // Parameters are stored as pairs of name and value in fixed positions, with numbers written as
    // strings. The two strings in braces build a JSON array, not an object.
    EXPECT_EQ(last["parameters"][0], nlohmann::json({"id", "1"}));
    EXPECT_EQ(last["parameters"][3], nlohmann::json({"result", "-1"}));
    EXPECT_EQ(last["parameters"][4], nlohmann::json({"reason", "Mission"}));
}
