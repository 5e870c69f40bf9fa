// A headless run repeats exactly: with the same seed, clock, script and a fresh data folder the
// executable prints the same bytes and leaves the same save file and SDK logs, with or without
// a screenshot; another seed still boots to the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
using Outcome = RunOutcome;

class DeterminismTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("barricade-determinism-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
        std::ofstream(base_ / "boot.txt") << "await scene MainScene 1200\n"
                                             "wait 30\n"
                                             "quit\n";
    }
    void TearDown() override { fs::remove_all(base_); }

    Outcome Run(const std::string& name, const std::string& options) {
        fs::path data = base_ / name;
        fs::create_directories(data);
        std::string cmd = std::string(BARRICADE_EXE) +
                          " --headless --frames 3000 --clock 2026-03-04T05:06:07" +
                          " --trace --input-script '" + (base_ / "boot.txt").string() + "' --data-dir '" +
                          data.string() + "' " + options + " 2>/dev/null";
        Outcome o;
        o.out = RunCommand(cmd, &o.code);
        o.files = ReadFolder(data);
        return o;
    }
    fs::path base_;
};
}  // namespace

TEST_F(DeterminismTest, SameOptionsSameBytesSaveAndLogs) {
    Outcome first = Run("a", "--seed 7");
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("scene: MainScene\n"), std::string::npos) << first.out;
    EXPECT_TRUE(first.files.count("Data/Save")) << "the quit saved";
    bool logs = false;
    for (auto& [path, bytes] : first.files) logs = logs || path.rfind("sdk/", 0) == 0;
    EXPECT_TRUE(logs) << "the SDK stand-ins logged";

    ExpectSameRun(first, Run("b", "--seed 7"));
    // Drawing every frame for a screenshot changes nothing the run prints or leaves.
    Outcome drawn = Run("c", "--seed 7 --screenshot '" + (base_ / "shot.png").string() + "'");
    if (drawn.code == 1 && !fs::exists(base_ / "shot.png")) GTEST_SKIP() << "no OpenGL context";
    ExpectSameRun(first, drawn);
    EXPECT_TRUE(fs::exists(base_ / "shot.png"));

    Outcome other = Run("d", "--seed 8");
    EXPECT_EQ(other.code, 0);
    EXPECT_NE(other.out.find("scene: MainScene\n"), std::string::npos);
}
