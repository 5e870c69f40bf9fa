// The framework's demo player run by the real executable: reload, switch, climb the tower, jump
// off to a deadly fall and respawn, reported in that order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunExe.h"

namespace fs = std::filesystem;

TEST(FPDemoPlayerTest, ReloadSwitchClimbFallAndRespawnInOrder) {
    fs::path dir = fs::temp_directory_path() / ("barricade-fpplayer-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(BARRICADE_EXE) + " --headless --seconds 60 --scene FPDemo --data-dir '" +
                      dir.string() + "' --input-script '" + BARRICADE_SOURCE_DIR +
                      "/tests/e2e/fpdemo_player.txt' 2>&1";
    int code = -1;
    std::string out = RunCommand(cmd, &code);
    EXPECT_EQ(code, 0) << out;
    size_t at = 0;
    for (const char* line : {"fpdemo: weapon Rifle\n", "fpdemo: ammo 30/50\n", "fpdemo: weapon Launcher\n",
                             "fpdemo: player died\n", "fpdemo: player respawned\n"}) {
        size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << out;
        at = found + 1;
    }
    fs::remove_all(dir);
}
