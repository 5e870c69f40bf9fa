// Log sink, random helpers, settings and data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/HeadlessWorld.h"

using namespace engine;

using ServicesTest = HeadlessWorld;

// The error is logged while the switch is off and looked up once it is on again, so the sink must
// have kept it regardless of the switch.
TEST_F(ServicesTest, LogSinkRecordsEvenWhenSwitchedOff) {
    Log::SetEnabled(false);
    Log::Error("数据表 缺失 7");
    Log::SetEnabled(true);
    EXPECT_TRUE(Log::Contains("缺失 7", LogLevel::Error));
    EXPECT_EQ(Log::Count("缺失"), 1u);
    Log::Info("plain");
    // The text was logged as information, so a search at the warning level must miss it.
    EXPECT_FALSE(Log::Contains("plain", LogLevel::Warning));
}

TEST_F(ServicesTest, TheLogSwitchMutesInformationAndWarningsButNeverErrors) {
    // Echo is what sends lines to standard error; the capture has to begin before the first of
    // them is logged.
    Log::SetEcho(true);
    Log::SetEnabled(false);
    ::testing::internal::CaptureStderr();
    Log::Info("quiet info");
    Log::Warning("quiet warning");
    Log::Error("save failed");
    std::string err = ::testing::internal::GetCapturedStderr();
    Log::SetEnabled(true);
    Log::SetEcho(false);
    // Comparing the whole capture proves that the two muted lines left nothing behind, and fixes
    // the level prefix too.
    EXPECT_EQ(err, "[error] save failed\n");
}

TEST_F(ServicesTest, RandomBoundsAndRepeatability) {
    Random::Seed(99);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(Random::RangeExclusive(0, 3));
    Random::Seed(99);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::RangeExclusive(0, 3), first[i]);
    // With the seed fixed above, these draws repeat from run to run, so reaching the upper bound
    // is not left to chance.
    bool sawHigh = false;
    for (int i = 0; i < 500; ++i) {
        int v = Random::RangeInclusive(1, 3);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        sawHigh |= v == 3;
        EXPECT_LT(Random::RangeExclusive(1, 3), 3);
        float f = Random::RangeFloat(2.f, 4.f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 4.f);
    }
    EXPECT_TRUE(sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
}

TEST_F(ServicesTest, SettingsOverrideFileMergesKeyByKey) {
    std::string file = DataDir() + "/override.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(file) << R"({"window": {"width": 640}, "extra": "yes"})";
    Application::LoadSettings(file);
    EXPECT_EQ(Application::SettingNumber("window.width"), 640);
    EXPECT_EQ(Application::SettingNumber("window.height"), 720);  // kept from the shipped file
    EXPECT_EQ(Application::SettingString("extra"), "yes");
    EXPECT_EQ(Application::SettingString("missing.key", "dflt"), "dflt");
    // A rewrite of the same length is read as it now is, after a reset as after a reload.
    std::ofstream(file) << R"({"window": {"width": 320}, "extra": "yes"})";
    Application::LoadSettings(file);
    EXPECT_EQ(Application::SettingNumber("window.width"), 320);
    Application::SetSetting("window.width", 100.0);  // a change in memory stays out of the next read
    Application::LoadSettings(file);
    EXPECT_EQ(Application::SettingNumber("window.width"), 320);
    std::ofstream(file) << "{ not json";
    Application::LoadSettings(file);
    EXPECT_TRUE(Log::Contains("not valid JSON", LogLevel::Error));
    EXPECT_EQ(Application::SettingNumber("window.height"), 720);
    // Nesting without bound is refused (the merge would overflow the stack), the shipped file kept.
    std::string deep;
    // The closing braces below match these in number, so the text is well formed and only its
    // depth can be the reason for refusal.
    for (int i = 0; i < 100000; ++i) deep += "{\"window\":";
    std::ofstream(file) << deep << "1" << std::string(100000, '}');
    Application::LoadSettings(file);
    EXPECT_TRUE(Log::Contains("nested deeper than 64 levels", LogLevel::Error));
    // The shipped width is back, so the 320 from an earlier load does not linger.
    EXPECT_EQ(Application::SettingNumber("window.width"), 1280);
    // Loads without naming the override, so this test's file is not the last one applied to the
    // shared settings.
    Application::LoadSettings();
}
