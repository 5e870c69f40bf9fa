// The reward screens on the real executable: a prepared save, a script of clicks by name, a fixed
// seed and device clock; the save read back with savetool.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "foundation/SaveData.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kClock = "2027-01-10T10:00:00";

std::string RunCommand(const std::string& cmd, int* code = nullptr) {
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    const int rc = p ? ::pclose(p) : -1;
    if (code) *code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

int Sum(const nlohmann::json& list) {
    int n = 0;
    for (const auto& v : list) n += v.get<int>();
    return n;
}
}  // namespace

class RewardsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-rewards-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Tool() const { return "'" + std::string(BARRICADE_BINARY_DIR) + "/savetool'"; }
    std::string SaveFile() const { return (dir_ / "Data" / "Save").string(); }
    void Prepare(nlohmann::json fields) {
        nlohmann::json record = nlohmann::json::parse(SaveData::GetDefaultSaveData().ToJson().dump());
        fields["NeedShowTutorial"] = false;
        record.update(fields);
        std::ofstream(dir_ / "save.json") << record.dump();
        int code = -1;
        RunCommand(Tool() + " encode '" + (dir_ / "save.json").string() + "' '" + SaveFile() + "'", &code);
        ASSERT_EQ(code, 0);
    }
    nlohmann::json Decoded() const {
        return nlohmann::json::parse(RunCommand(Tool() + " decode '" + SaveFile() + "'"), nullptr, false);
    }
    void Run(const std::string& script, int frames, int seed) {
        std::ofstream(dir_ / "script.txt") << script;
        const std::string cmd = std::string(BARRICADE_EXE) + " --headless --frames " +
                                std::to_string(frames) + " --seed " + std::to_string(seed) + " --clock " +
                                kClock + " --data-dir '" + dir_.string() + "' --input-script '" +
                                (dir_ / "script.txt").string() + "'";
        int code = -1;
        std::string out = RunCommand(cmd + " 2>/dev/null", &code);
        EXPECT_EQ(code, 0) << out;
    }
    fs::path dir_;
};

TEST_F(RewardsRunTest, TwoSuperGiftDrawsFromTheLobbyButtonPayTwoTilesAndRepeatByteForByte) {
    std::vector<int> levels(27, 0);
    levels[0] = 1;
    const nlohmann::json start = {{"wave", 3},
                                  {"PlayerMoney", 0},
                                  {"ReviveGoldCoins", 0},
                                  {"WeaponLevelList", levels},
                                  {"WeaponCardNumList", std::vector<int>(27, 0)},
                                  {"SkillCardNumList", std::vector<int>(11, 0)}};
    const std::string gift = "\"UICanvas/UISuperGiftBox(Clone)/Box/";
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
        EXPECT_TRUE(inRange(money, 300, 1000) && inRange(gold, 3, 10) && inRange(cards, 3, 10))
            << save.dump();
        const int kinds = (money > 0) + (gold > 0) + (cards > 0);
        EXPECT_TRUE(kinds >= 1 && kinds <= 2) << money << " " << gold << " " << cards;
        if (kinds == 2) {
            EXPECT_TRUE(money <= 1000 && gold <= 10 && cards <= 10);
        }
        std::printf("super gift run: money %d gold %d cards %d\n", money, gold, cards);
        EXPECT_FALSE(save["needShowNewPlayerPrize"].get<bool>());
        std::ifstream in(SaveFile(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "same seed and clock, same save";
    }
}

TEST_F(RewardsRunTest, ALuckyCardDrawFromTheStageTabPaysOneCardOfTheChosenCurrency) {
    const std::string lucky = "\"UICanvas/UILuckyCardPanel(Clone)/Box/";
    const std::string script = "await scene MainScene\nwait 120\nclick btn_Lucky\nwait 20\nclick " + lucky +
                               "btn_Gold\"\nwait 5\nclick " + lucky + "btn_Add\"\nwait 5\nclick " + lucky +
                               "btn_Prize\"\nwait 300\nclick " + lucky + "btn_Back\"\nwait 20\nquit\n";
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
    std::vector<int> levels(27, 0);
    levels[0] = 1;
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Prepare({{"wave", 3},
                 {"PlayerMoney", 0},
                 {"ReviveGoldCoins", 0},
                 {"WeaponLevelList", levels},
                 {"WeaponCardNumList", std::vector<int>(27, 0)},
                 {"SkillCardNumList", std::vector<int>(11, 0)}});
        Run(script, 800, 5);
        auto save = Decoded();
        EXPECT_EQ(save["LastRotateTime"].get<std::string>().substr(0, 16), "2027-01-10T10:00")
            << save["LastRotateTime"];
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
