// Runs the zombie arena in the real executable: every released kind is born, the zombies walk to the
// wall and strike it through their clips, projectiles and flights, most of those the test gun hit
// died (at the wall the front ones take shots meant for others), summoned and split zombies are
// born, and every kind ends killed and back in the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/RunExe.h"

namespace fs = std::filesystem;

TEST(ZombieArenaRunTest, EveryKindIsBornStrikesDiesAndReturnsToThePool) {
    fs::path dir = fs::temp_directory_path() / ("barricade-e2e-arena-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(BARRICADE_EXE) +
                      " --headless --scene ZombieTest --seconds 240 --seed 7 --data-dir '" + dir.string() +
                      "' 2>/dev/null";
    int code = -1;
    std::string out = RunCommand(cmd, &code);
    EXPECT_EQ(code, 0) << out;
    fs::remove_all(dir);
    ASSERT_NE(out.find("scene: ZombieTest\n"), std::string::npos) << out;
    std::smatch m;
    std::regex counts(
        R"(zombies: released (\d+) \((\d+) kinds\), born (\d+) \((\d+) kinds\), shot (\d+) \((\d+) kinds\), shot dead (\d+), died (\d+), fort hits (\d+), back in the pool (\d+) \((\d+) kinds\), strikes by clips (\d+), projectiles (\d+), flyers (\d+))");
    ASSERT_TRUE(std::regex_search(out, m, counts)) << out;
    auto n = [&](int i) { return std::stoi(m[i].str()); };
    EXPECT_EQ(n(2), 58);        // all kinds released
    EXPECT_EQ(n(4), n(2));      // every released kind born
    EXPECT_GE(n(3), n(1));      // every released zombie born, and the summoned ones
    EXPECT_GT(n(5), 10);        // the gun reached many
    EXPECT_GT(2 * n(7), n(5));  // most of them died
    EXPECT_GE(n(8), n(7));
    EXPECT_GT(n(9), 0);          // the fortification was struck
    EXPECT_GE(n(10), n(8) - 2);  // the dead are back in the pool but those still sinking
    EXPECT_GT(n(3), n(1));       // summoned and split zombies were born too
    EXPECT_EQ(n(11), 58);        // every kind killed and back in the pool
    // The fortification is struck through clip events, zombie projectiles and flyers.
    EXPECT_GT(n(12), 0);
    EXPECT_GT(n(13), 0);
    EXPECT_GT(n(14), 0);
    EXPECT_EQ(n(12) + n(13) + n(14), n(9));
}
