// Both ends of a battle through the real executable, from a returning player's save: level 1
// won and claimed on the result screen, and level 1 lost and left from the revive page (once
// through the gift shop it opens when gold is short). Each
// checks the save written at quit and repeats byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
using Played = RunOutcome;

class BattleEndRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("barricade-battleend-" + std::to_string(::getpid()));
        fs::remove_all(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    Played Play(const std::string& name, const std::string& script,
                const std::function<void(SaveData&)>& prepare = {}) {
        const fs::path data = base_ / name;
        fs::create_directories(data / "Data");
        SaveData fresh = SaveData::GetDefaultSaveData();
        fresh.NeedShowTutorial = false;  // a new save opens the first-run guide over START
        if (prepare) prepare(fresh);
        EXPECT_TRUE(IOHelper::SetData((data / "Data" / "Save").string(), fresh));
        const std::string cmd = std::string(BARRICADE_EXE) +
                                " --headless --seed 7 --clock 2026-01-05T10:00:00 --trace --data-dir '" +
                                data.string() + "' --input-script '" + BARRICADE_ASSETS_DIR +
                                "/../tests/e2e/scripts/" + script + "' 2>/dev/null";
        Played r;
        r.out = RunCommand(cmd, &r.code);
        r.files = ReadFolder(data);
        auto saved = IOHelper::GetData<SaveData>((data / "Data" / "Save").string());
        EXPECT_TRUE(saved.has_value());
        saved_ = saved.value_or(SaveData());
        return r;
    }
    static void Same(const Played& a, const Played& b) {
        EXPECT_EQ(a.out, b.out);
        EXPECT_TRUE(a.files == b.files) << "the data folders differ";
    }
    fs::path base_;
    SaveData saved_;
};
}  // namespace

TEST_F(BattleEndRunTest, WonLevelIsClaimedAndSaved) {
    const Played a = Play("a", "win-claim.txt");
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_NE(a.out.find("result claimed\nscene: MainScene\n"), std::string::npos) << a.out;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(a.out, m, std::regex("grant money (\\d+) exp (\\d+) stars (\\d) box (\\d)")))
        << a.out;
    const int money = std::stoi(m[1]), exp = std::stoi(m[2]), stars = std::stoi(m[3]);
    EXPECT_EQ(saved_.wave, 2);
    ASSERT_FALSE(saved_.MissionSNumList.empty());
    EXPECT_EQ(saved_.MissionSNumList[0], stars);
    EXPECT_EQ(saved_.PlayerMoney, money);
    // Level 1 to 2 takes the first experience row's 100; the rest stays.
    EXPECT_EQ(saved_.PlayerExp + (saved_.PlayerLevel - 1) * 100, exp);
    Same(a, Play("b", "win-claim.txt"));
}

TEST_F(BattleEndRunTest, FallenWallLeavesFromTheRevivePage) {
    const Played a = Play("a", "fall-level1.txt");
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_NE(a.out.find("fall\n"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("revive page 1 (price 20)\n"), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find("scene: Balance"), std::string::npos) << "a lost battle has no result screen";
    EXPECT_EQ(saved_.wave, 1);
    EXPECT_EQ(saved_.PlayerMoney, 0);
    const std::string& log = a.files.at("sdk/attribution.jsonl");
    EXPECT_TRUE(std::regex_search(log, std::regex(R"("token":"13c67a".*\["result","0"\])"))) << log;
    Same(a, Play("b", "fall-level1.txt"));
}

TEST_F(BattleEndRunTest, DoubleClaimPaysTwiceThroughTheVideo) {
    const Played a = Play("a", "win-double.txt");
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_NE(a.out.find("result claimed (double)\nscene: MainScene\n"), std::string::npos) << a.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(a.out, m, std::regex("grant money (\\d+) exp"))) << a.out;
    EXPECT_EQ(saved_.PlayerMoney, 2 * std::stoi(m[1]));
    EXPECT_EQ(saved_.wave, 2);
    Same(a, Play("b", "win-double.txt"));
}

// The shop over the frozen battle: its free gift pays, its back button returns to the page, and
// the battle stays frozen until the page is left (no wall damage between the page and the quit).
TEST_F(BattleEndRunTest, GiftShopOverTheRevivePageIsLeftByItsBackButton) {
    const auto ready = [](SaveData& s) {
        s.FirstEnterGame = false;
        s.LastGainRewardTime = engine::DateTime::FromParts(2000, 1, 1);
    };
    const Played a = Play("a", "fall-giftshop.txt", ready);
    ASSERT_EQ(a.code, 0) << a.out;
    std::smatch page, quit;
    ASSERT_TRUE(std::regex_search(a.out, page, std::regex(R"(trace: (\d+) \S+ revive page 1 \(price 20\))")))
        << a.out;
    ASSERT_TRUE(std::regex_search(a.out, quit, std::regex(R"(trace: (\d+) \S+ quit \(tab 0\))")))
        << "the page's own exit still works after the shop";
    const int opened = std::stoi(page[1]), left = std::stoi(quit[1]);
    const std::regex hit(R"(trace: (\d+) \S+ fortification)");
    for (auto it = std::sregex_iterator(a.out.begin(), a.out.end(), hit); it != std::sregex_iterator();
         ++it) {
        const int frame = std::stoi((*it)[1]);
        EXPECT_FALSE(frame > opened && frame < left)
            << "the battle ran on behind the page at frame " << frame;
    }
    EXPECT_EQ(saved_.PlayerMoney, 500) << "the free gift";
    EXPECT_EQ(saved_.LastGainRewardTime.Date(), engine::DateTime::FromParts(2026, 1, 5));
    Same(a, Play("b", "fall-giftshop.txt", ready));
}
