// The framework demo's combat run by the real executable: a pick-up, a grenade, soldiers shot
// down, the player killed by their fire and respawned, then a soldier struck with the carried
// mace; the same run repeats byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
std::string RunCombat(const fs::path& dir, int& code) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(BARRICADE_EXE) + " --headless --seconds 120 --scene FPDemo --data-dir '" +
                      dir.string() + "' --input-script '" + BARRICADE_SOURCE_DIR +
                      "/tests/e2e/fpdemo_combat.txt' --trace 2>/dev/null";
    std::string out = RunCommand(cmd, &code);
    fs::remove_all(dir);
    return out;
}
}  // namespace

TEST(FPDemoCombatRunTest, PickUpGrenadeSoldierDownDeathRespawnAndMace) {
    fs::path dir = fs::temp_directory_path() / ("barricade-fpcombat-" + std::to_string(::getpid()));
    int code = 0;
    std::string out = RunCombat(dir, code);
    EXPECT_EQ(code, 0) << out;
    size_t at = 0;
    for (const char* line :
         {"fpdemo: picked up Shotgun\n", "fpdemo: grenade exploded\n", "fpdemo: soldier down\n",
          "fpdemo: player died\n", "fpdemo: player respawned\n", "fpdemo: mace hit a soldier\n"}) {
        size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << out;
        at = found + 1;
    }
    int again = 0;
    EXPECT_EQ(RunCombat(dir, again), out);
}
