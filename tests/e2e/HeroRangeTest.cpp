// The gun range run by the real executable: the rifle's scripted burst on stand-in A, a drag
// onto B, the clip emptied and reloaded, checked through the trace lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// The frame number serves as the test's clock; the printed time is dropped.
struct TraceLine {
    int frame;
    std::string text;
};

// Keeps the trace lines in printed order and skips other output. For example, "trace: 120 2.00 hit
// A Head 8.45" becomes frame 120 with the text "hit A Head 8.45".
std::vector<TraceLine> Traces(const std::string& out) {
    std::vector<TraceLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("trace: ", 0) != 0) continue;
        std::istringstream words(line.substr(7));
        TraceLine t;
        std::string time;
        words >> t.frame >> time;
        // Skipping the blanks after the time matters because the test compares whole texts such as
        // "lift".
        std::getline(words >> std::ws, t.text);
        lines.push_back(t);
    }
    return lines;
}
}  // namespace

TEST(HeroRangeTest, TheRiflesBurstKillsAHitsBEmptiesTheClipAndReloads) {
    const fs::path dir = fs::temp_directory_path() / ("barricade-e2e-range-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string script = std::string(BARRICADE_ASSETS_DIR) + "/../tests/e2e/scripts/hero-rifle.txt";
    const std::string cmd = std::string(BARRICADE_EXE) +
                            " --headless --trace --scene HeroRange --data-dir '" + dir.string() +
                            "' --input-script '" + script + "' --frames 1200 2>/dev/null";
    int code = -1;
    std::string out = RunCommand(cmd, &code);
    ASSERT_EQ(code, 0) << out;
    fs::remove_all(dir);

    // The rifle at level 0: (1.5 + 0.08 x 30) x 26 / 30 per bullet, times the zone's factor.
    const std::map<std::string, std::vector<std::string>> damage = {
        {"Head", {"8.45"}},   {"L", {"3.38", "2.03"}}, {"R", {"3.38", "2.03"}},
        {"middle", {"3.04"}}, {"armL", {"2.37"}},      {"armR", {"2.37"}}};
    // -1 means not seen yet, while -100 lets the first hit on A pass the spacing check at any
    // frame.
    int lastHitA = -100, deadA = -1, hitsB = 0, empty = -1, refilled = -1, lift = -1, lastHit = -1;
    for (const auto& t : Traces(out)) {
        std::istringstream w(t.text);
        std::string word, name, tag, amount;
        // Shorter lines such as "lift" leave the later words empty; they are read only for hits.
        w >> word >> name >> tag >> amount;
        if (word == "hit") {
            lastHit = t.frame;
            // Must come before the lookup below, because at() throws on an unknown zone.
            ASSERT_TRUE(damage.count(tag)) << t.text;
            // The base is 3.9 x 26 / 30 = 3.38; Head is 2.5 times that, 8.45. L and R each accept
            // two amounts, the full 3.38 or 0.6 of it, 2.03.
            const auto& allowed = damage.at(tag);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), amount), allowed.end()) << t.text;
            if (name == "A") {
                EXPECT_EQ(deadA, -1) << "a hit after the death: " << t.text;
                // At 60 frames a second 0.08 s is 4.8 frames, so whole frames put shots at least 5
                // apart.
                EXPECT_GE(t.frame - lastHitA, 5) << "faster than one shot per 0.08 s";
                lastHitA = t.frame;
            }
            if (name == "B") ++hitsB;
        }
        if (t.text == "dead A") deadA = t.frame;
        // Only the first empty clip counts, and a full clip counts only after it, so an earlier
        // "ammo 30" is not taken for the reload. The lift keeps its last frame instead.
        if (t.text == "ammo 0" && empty < 0) empty = t.frame;
        if (t.text == "ammo 30" && empty >= 0 && refilled < 0) refilled = t.frame;
        if (t.text == "lift") lift = t.frame;
    }
    EXPECT_GT(deadA, 0) << out;
    EXPECT_GT(hitsB, 0) << out;
    ASSERT_GT(empty, 0) << out;
    // The rifle reloads in 1.5 s.
    EXPECT_NEAR(refilled - empty, 90, 2) << out;
    // The lift must follow the reload for the next check to cover fire from the refilled clip.
    ASSERT_GT(lift, refilled);
    // 0.1 s is 6 frames; the last hit on any target counts.
    EXPECT_LE(lastHit, lift + 6) << "a hit later than 0.1 s after the lift";
}
