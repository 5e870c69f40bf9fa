/*
 * Runs AttributionEventManager against a small EventData table and reads back what it recorded.
 * The fixture writes the table after the base set-up, the tests send events by name through the
 * singleton, and the results come from the attribution event log and the captured engine log. An
 * event name is matched to a row, and that row's token is what gets recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/EventLog.h"
#include "game/foundation/DataAssetsFixture.h"
#include "services/AttributionEventManager.h"

class AttributionEventManagerTest : public DataAssetsFixture {
protected:
    void SetUp() override {
        DataAssetsFixture::SetUp();
        // Two rows share stage_end, so the tests can tell that t1, the earlier row, wins over t2.
        WriteTable("EventData",
                   "ToKen,EventName,Des\nt1,stage_end,first\nt2,stage_end,second\nt3,ad_cache_start,x\n");
    }
    std::vector<nlohmann::json> Sent() { return engine::EventLog::ReadAll("attribution"); }
};

TEST_F(AttributionEventManagerTest, SendsUnderTheFirstRowsTokenWithEveryPairInOrder) {
    auto* m = AttributionEventManager::Instance();
    m->SendEvent("stage_end", {{"id", "3"}, {"id", "4"}, {"result", "-1"}});
    m->SendEvent("stage_end", {});
    m->EventNoPram("ad_cache_start");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["token"], "t1");
    // The repeated id is why parameters are an array of pairs: a JSON object could not hold both 3
    // and 4.
    EXPECT_EQ(sent[0]["parameters"], nlohmann::json::parse(R"([["id","3"],["id","4"],["result","-1"]])"));
    EXPECT_TRUE(sent[1]["parameters"].empty());
    EXPECT_EQ(sent[2]["token"], "t3");
    EXPECT_EQ(engine::Log::Count("id   3"), 1u);
    EXPECT_EQ(engine::Log::Count("ad_cache_start"), 1u);
}

TEST_F(AttributionEventManagerTest, ANameWithoutARowIsLoggedAndDropped) {
    AttributionEventManager::Instance()->SendEvent("no_such_event", {{"k", "v"}});
    AttributionEventManager::Instance()->EventNoPram("also_missing");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(engine::Log::Contains("no_such_event has no EventData row", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("also_missing has no EventData row", engine::LogLevel::Error));
}
