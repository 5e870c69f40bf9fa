// The three demo scenes run by the real executable: the naval demo sinks a ship within a
// minute, the developer aids tag the rig on a click, the scenery runs two minutes cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// Runs the executable headless with `args`; standard error joins standard output.
int RunExe(const std::string& args, std::string& out) {
    const fs::path dir = fs::temp_directory_path() / ("barricade-e2e-demos-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd =
        std::string(BARRICADE_EXE) + " --headless --data-dir '" + dir.string() + "' " + args + " 2>&1";
    int rc = -1;
    out += RunCommand(cmd, &rc);
    fs::remove_all(dir);
    return rc;
}
}  // namespace

TEST(DemoScenesRunTest, TheNavalDemoSinksAShipWithinAMinute) {
    std::string out;
    ASSERT_EQ(RunExe("--trace --scene NavalDemo --seconds 60", out), 0) << out;
    EXPECT_NE(out.find("该死了"), std::string::npos) << out;
    EXPECT_NE(out.find(" died"), std::string::npos) << out;
}

TEST(DemoScenesRunTest, ClickingColliderAddTagsTheRig) {
    std::string out;
    const std::string script =
        std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/devaids-collideradd.txt";
    ASSERT_EQ(RunExe("--scene DevAidsDemo --input-script '" + script + "' --frames 90", out), 0) << out;
    EXPECT_NE(out.find("绑定完成~~~~~~~~~~~~~~"), std::string::npos) << out;
    EXPECT_NE(out.find("Bip001 L Foot"), std::string::npos) << out;
}

TEST(DemoScenesRunTest, TheSceneryRunsTwoMinutesWithoutAnError) {
    std::string out;
    ASSERT_EQ(RunExe("--scene SceneryDemo --seconds 120", out), 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}
