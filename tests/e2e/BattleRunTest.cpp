// A whole battle through the real executable: the lobby's START, the skill pick, level 1 played
// with the scripted finger (`aim`) to victory and "Balance". Checks the release instants to a
// frame, and that the run repeats byte for byte while another seed plays differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
using Outcome = RunOutcome;
struct TraceLine {
    long frame;
    std::string text;
};

std::vector<TraceLine> Traces(const std::string& out) {
    std::vector<TraceLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("trace: ", 0) != 0) continue;
        std::istringstream words(line.substr(7));
        TraceLine t;
        double time;
        words >> t.frame >> time;
        std::getline(words >> std::ws, t.text);
        lines.push_back(t);
    }
    return lines;
}
const TraceLine* Find(const std::vector<TraceLine>& lines, const std::string& prefix) {
    for (const auto& t : lines)
        if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

class BattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("barricade-battle-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    Outcome Run(const std::string& name, int seed, const std::string& extra = "") {
        fs::path data = base_ / name;
        fs::create_directories(data / "Data");
        // A returning player's save: a new one opens the first-run guide over the lobby.
        SaveData save = SaveData::GetDefaultSaveData();
        save.NeedShowTutorial = false;
        EXPECT_TRUE(IOHelper::SetData((data / "Data" / "Save").string(), save));
        const std::string script = std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/win-level1.txt";
        const std::string cmd = std::string(BARRICADE_EXE) + " --headless --seed " + std::to_string(seed) +
                                " --clock 2026-01-05T10:00:00 --trace --data-dir '" + data.string() +
                                "' --input-script '" + script + "' " + extra + " 2>/dev/null";
        Outcome o;
        o.out = RunCommand(cmd, &o.code);
        o.files = ReadFolder(data);
        return o;
    }
    fs::path base_;
};
}  // namespace

TEST_F(BattleRunTest, LevelOneFromStartToBalance) {
    Outcome a = Run("a", 7);
    ASSERT_EQ(a.code, 0) << a.out;
    const char* scenes = "scene: Login\nscene: MainScene\nscene: LoadingScene\nscene: new11\n";
    EXPECT_EQ(a.out.rfind(scenes, 0), 0u) << a.out;
    EXPECT_NE(a.out.find("scene: Balance\n"), std::string::npos) << a.out;

    const auto lines = Traces(a.out);
    const TraceLine* pick = Find(lines, "pick closed");
    const TraceLine* wave0 = Find(lines, "wave 0 released");
    const TraceLine* wave1 = Find(lines, "wave 1 released");
    ASSERT_TRUE(pick && wave0 && wave1) << a.out;
    // The HUD sees the pick's flag on its next frame; the first wave comes 2 s later.
    EXPECT_NEAR(wave0->frame - pick->frame, 121, 1) << "wave 0 comes 2 s after the pick";
    if (wave1->text.find("all dead") != std::string::npos) {
        const TraceLine* dead = Find(lines, "wave 0 all dead");
        ASSERT_TRUE(dead) << a.out;
        EXPECT_NEAR(wave1->frame - dead->frame, 30, 1) << "0.5 s after the wave is all dead";
        EXPECT_LT(dead->frame, wave0->frame + 60 + 13 * 60) << "dead before the timer ran out";
    } else {
        // 1 s pause, 13 s timer, 0.5 s.
        EXPECT_NEAR(wave1->frame - wave0->frame, 870, 1) << a.out;
    }
    const TraceLine* victory = Find(lines, "victory");
    ASSERT_TRUE(victory) << a.out;
    EXPECT_NE(Find(lines, "kill 8/8"), nullptr) << a.out;

    ExpectSameRun(a, Run("b", 7));
    EXPECT_TRUE(a.files.count("Data/Save"));
    // Drawing every frame for a screenshot changes nothing the battle prints or leaves.
    const fs::path shot = base_ / "battle.png";
    Outcome drawn = Run("d", 7, "--frames 5000 --screenshot '" + shot.string() + "'");
    if (drawn.code == 1 && !fs::exists(shot)) {
        GTEST_LOG_(INFO) << "no OpenGL context: the drawn run is left out";
    } else {
        ExpectSameRun(a, drawn);
    }

    Outcome other = Run("c", 8);
    ASSERT_EQ(other.code, 0) << other.out;
    EXPECT_NE(other.out.find("scene: Balance\n"), std::string::npos) << other.out;
    EXPECT_NE(other.out, a.out) << "another seed plays another battle";
}
