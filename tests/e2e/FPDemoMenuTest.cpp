// The framework's demo scene run by the real executable: Escape opens the pause menu, Quit leaves
// for the first scene (whose boot goes on to the lobby).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunExe.h"

namespace fs = std::filesystem;

TEST(FPDemoMenuTest, EscapeThenQuitLeavesForTheFirstScene) {
    fs::path dir = fs::temp_directory_path() / ("barricade-fpdemo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(BARRICADE_EXE) + " --headless --seconds 8 --scene FPDemo --data-dir '" +
                      dir.string() + "' --input-script '" + BARRICADE_SOURCE_DIR +
                      "/tests/e2e/fpdemo_menu.txt' 2>&1";
    int code = -1;
    std::string out = RunCommand(cmd, &code);
    EXPECT_EQ(code, 0) << out;
    auto demo = out.find("scene: FPDemo\n");
    auto login = out.find("scene: Login\n");
    auto lobby = out.find("scene: MainScene\n");
    ASSERT_NE(demo, std::string::npos) << out;
    ASSERT_NE(login, std::string::npos) << out;
    ASSERT_NE(lobby, std::string::npos) << out;
    EXPECT_LT(demo, login);
    EXPECT_LT(login, lobby);
    EXPECT_EQ(out.find("does not exist in the active input configuration"), std::string::npos) << out;
    fs::remove_all(dir);
}
