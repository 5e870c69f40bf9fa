// Clip banks read from data, and what a bad text leaves behind.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AnimationClipTest, BanksFromJsonKeepClipsAlreadyHandedOut) {
    ASSERT_TRUE(ClipBank::RegisterJson(R"({"crawler": [{"name": "Paxing", "length": 1.2, "loop": true},
                                                       {"name": "Paxingsiwang", "length": 2}]})"));
    auto bank = ClipBank::Get("crawler");
    ASSERT_NE(bank, nullptr);
    AnimationClip* crawl = bank->Find("Paxing");
    ASSERT_NE(crawl, nullptr);
    EXPECT_TRUE(crawl->Loop());
    EXPECT_FLOAT_EQ(crawl->Length(), 1.2f);
    EXPECT_EQ(crawl->Motion(), ClipMotion::Crawl);
    EXPECT_EQ(bank->Find("Paxingsiwang")->Motion(), ClipMotion::Die);
    crawl->AddEvent({"SetNavEnable", 0.4f, 0.f});
    // Registering the model again adds what is new and keeps the clip and its events.
    ASSERT_TRUE(ClipBank::RegisterJson(
        R"({"crawler": [{"name": "Paxing", "length": 9}, {"name": "Paxingda", "length": 1}]})"));
    EXPECT_EQ(bank->Find("Paxing"), crawl);
    EXPECT_EQ(crawl->Events().size(), 1u);
    EXPECT_NE(bank->Find("Paxingda"), nullptr);

    for (const char* bad :
         {"not json", R"([1, 2])", R"({"m": {"name": "x"}})", R"({"m": [{"name": 3, "length": 1}]})",
          R"({"m": [{"name": "x", "length": -1}]})", R"({"ok": [], "m": [{"length": 1}]})"}) {
        Log::ClearCaptured();
        EXPECT_FALSE(ClipBank::RegisterJson(bad)) << bad;
        EXPECT_TRUE(Log::Contains("clip banks could not be read", LogLevel::Error));
    }
    EXPECT_EQ(ClipBank::Get("ok"), nullptr);  // nothing of a refused text is registered
}
