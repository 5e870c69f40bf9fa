// The rigid-body controller's playground run by the real executable: the player walks up the
// 45-degree ramp onto its platform and the run ends cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunExe.h"

namespace fs = std::filesystem;

TEST(FPDemoRigidbodyRunTest, WalksUpTheRamp) {
    fs::path dir = fs::temp_directory_path() / ("barricade-fprigid-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(BARRICADE_EXE) +
                      " --headless --seconds 30 --scene FPDemoRigidbody --data-dir '" + dir.string() +
                      "' --input-script '" + BARRICADE_SOURCE_DIR +
                      "/tests/e2e/fpdemo_rigidbody.txt' 2>/dev/null";
    int code = -1;
    std::string out = RunCommand(cmd, &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("fpdemo: reached the ramp top\n"), std::string::npos) << out;
    fs::remove_all(dir);
}
