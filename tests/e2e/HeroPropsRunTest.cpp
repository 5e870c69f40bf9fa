// The props on the gun range, run by the real executable: the rifle kills A and B; a flash bomb
// stuns C, a cold bomb slows it and a grenade kills it through its foot; four strikes of a
// quarter bring the fortification down, a revive restores it, the air raid kills D; the
// tallies reach the save written at quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunExe.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {
// The text of each trace line, in order.
std::vector<std::string> Traces(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line, frame, time;
    while (std::getline(in, line)) {
        if (line.rfind("trace: ", 0) != 0) continue;
        std::istringstream words(line.substr(7));
        std::string text;
        words >> frame >> time;
        std::getline(words >> std::ws, text);
        lines.push_back(text);
    }
    return lines;
}
}  // namespace

TEST(HeroPropsRunTest, ShotsThrowsStrikesToTheFallARevivalAndAnAirRaid) {
    const fs::path dir = fs::temp_directory_path() / ("barricade-e2e-props-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string script = std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/hero-props.txt";
    int status = 0;
    const std::string out =
        RunCommand(std::string(BARRICADE_EXE) + " --headless --trace --scene HeroRange --data-dir '" +
                       dir.string() + "' --input-script '" + script + "' --frames 2400 2>/dev/null",
                   &status);
    ASSERT_EQ(status, 0) << out;

    std::vector<std::string> dead, forts, effects;
    std::string tallies;
    bool grenade = false, raid = false;
    for (const std::string& t : Traces(out)) {
        if (t.rfind("dead ", 0) == 0) dead.push_back(t.substr(5));
        if (t.rfind("fort ", 0) == 0) forts.push_back(t.substr(5));
        if (t.rfind("tallies ", 0) == 0) tallies = t.substr(8);
        // The grenade's blast reaches the zombie through its foot, as a "middle" hit.
        if (t.rfind("hit C middle", 0) == 0) grenade = true;
        if (t.rfind("stun ", 0) == 0 || t.rfind("slow ", 0) == 0) effects.push_back(t);
        if (t.rfind("area D ", 0) == 0) raid = true;
    }
    EXPECT_EQ(dead, (std::vector<std::string>{"A", "B", "C", "D"})) << out;
    EXPECT_TRUE(grenade) << out;
    // The flash bomb's and the cold bomb's lengths at level 0.
    EXPECT_EQ(effects, (std::vector<std::string>{"stun C 3.00", "slow C 4.00"})) << out;
    EXPECT_TRUE(raid) << out;
    EXPECT_EQ(forts, (std::vector<std::string>{"0.75", "0.50", "0.25", "0.00", "1.00"})) << out;
    // Three kills by the fall, two of them head shots, five coins each; told once, at the fall.
    EXPECT_EQ(tallies, "3 2 15") << out;

    const std::string save = RunCommand("'" + std::string(BARRICADE_BINARY_DIR) + "/savetool' decode '" +
                                            (dir / "Data" / "Save").string() + "' 2>/dev/null",
                                        &status);
    ASSERT_EQ(status, 0) << save;
    const size_t at = save.find("\"GunsKillNumList\"");
    ASSERT_NE(at, std::string::npos) << save;
    std::istringstream list(save.substr(save.find('[', at) + 1));
    int first = -1, second = -1;
    char comma;
    list >> first >> comma >> second;
    EXPECT_EQ(second, 4) << "the rifle's entry: every kill made while it was in hand";
    // Headless runs repeat byte for byte.
    fs::remove_all(dir);
    EXPECT_EQ(RunCommand(std::string(BARRICADE_EXE) + " --headless --trace --scene HeroRange --data-dir '" +
                             dir.string() + "' --input-script '" + script + "' --frames 2400 2>/dev/null",
                         &status),
              out);
    fs::remove_all(dir);
}
