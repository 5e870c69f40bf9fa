/*
 * Checks that tracked events end up as JSON lines that can be read back by log name. The
 * attribution log keeps parameters as an ordered list of pairs, so a repeated key survives, while
 * the social log keeps them as an object looked up by key. Initialising the social side finishes
 * in a later frame, not in the call.
 */
#include <gtest/gtest.h>

#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventLog.h"
#include "engine/sdk/SocialSdk.h"
#include "support/HeadlessWorld.h"

class EventLogTest : public HeadlessWorld {};

TEST_F(EventLogTest, StandInsWriteOneJsonLinePerEvent) {
    engine::AttributionEvent e("tok123");
    e.AddCallbackParameter("id", "Revive");
    e.AddCallbackParameter("id", "again");
    engine::Attribution::TrackEvent(e);
    engine::Attribution::TrackEvent(engine::AttributionEvent("tok456"));
    auto lines = engine::EventLog::ReadAll("attribution");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["token"], "tok123");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"([["id","Revive"],["id","again"]])"));
    EXPECT_TRUE(lines[1]["parameters"].empty());

    auto& social = engine::SocialSdk::Get();
    bool done = false;
    social.Init([&] { done = true; });
    EXPECT_FALSE(social.IsInitialized());
    Step();
    EXPECT_TRUE(done);
    social.LogAppEvent("Level3", std::nullopt, {{"LevelPass", "Level 3"}});
    auto s = engine::EventLog::ReadAll("social");
    ASSERT_EQ(s.size(), 2u);
    // The event logged here is the second entry, because one line is already in the log before it.
    EXPECT_EQ(s[1]["event"], "Level3");
    EXPECT_EQ(s[1]["parameters"]["LevelPass"], "Level 3");
}
