// The event logger against its own loopback event and deep-link servers: the bodies byte for
// byte, the deep link once per install, the country retry, the revenue thresholds and offline.
#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/DateTime.h"
#include "engine/platform/Engine.h"
#include "engine/sdk/EventLog.h"
#include "game/foundation/MediumFixture.h"
#include "services/LogServerManager.h"
#include "support/LoopbackServer.h"

// Sets up what the logger reads: two data tables, device facts, the app's name and one loopback
// server that plays both the event and the deep-link server.
class LogServerManagerTest : public MediumFixture {
protected:
    void SetUp() override {
        MediumFixture::SetUp();
        // The tokens pid001 and dl0001 are what the attribution log is later expected to hold for
        // the player id and the deep link.
        WriteTable("EventData", "ToKen,EventName,Des\npid001,set_player_id,x\ndl0001,deeplink,x\n");
        // The CPM0 column gives the rates behind the expected revenue: 2.5 for DE and 4 for US.
        WriteTable("CountryData", "ID,CPM0,Country_code,Upper_country_code\n1,2.5,de,DE\n2,4,us,US\n");
        Use(server.Base());
        engine::Application::SetSetting("sdk.device.deviceId", "dev-1");
        engine::Application::SetSetting("sdk.device.advertisingId", "ad-1");
        engine::Application::SetSetting("services.appName", "Varnholt");
        engine::Application::SetSetting("services.revenueMarker", "com.varnholt.barricade.revenue");
    }
    void TearDown() override {
        // The offline test switches headless mode off, so it is put back here for the tests that
        // follow.
        engine::Application::SetHeadless(true);
        MediumFixture::TearDown();  // reloads the settings
    }
    // Both services share one base address, so tests tell their requests apart by path alone.
    void Use(const std::string& base) {
        engine::Application::SetSetting("services.eventServer", base);
        engine::Application::SetSetting("services.deepLinkServer", base);
    }
    LogServerManager* Logger() { return LogServerManager::Instance(); }
    // The bodies the server got at "/event/", with "created" checked and blanked.
    std::vector<std::string> Bodies(int64_t from, int64_t to) {
        std::vector<std::string> out;
        std::regex created(R"("created":(\d+),)");
        for (auto& r : server.Received()) {
            if (r.path != "/event/") continue;
            std::smatch m;
            EXPECT_TRUE(std::regex_search(r.body, m, created)) << r.body;
            // Without a match there is no number to convert. The expectation above has already
            // failed by then, and the body is still returned for comparison.
            if (!m.empty()) {
                int64_t t = std::stoll(m[1]);
                EXPECT_GE(t, from);
                EXPECT_LE(t, to);
            }
            // The time differs on each run, so it becomes the letter T, which the expected bodies
            // carry in the same place.
            out.push_back(std::regex_replace(r.body, created, R"("created":T,)"));
        }
        return out;
    }
    size_t Sent(const std::string& path) {
        size_t n = 0;
        // The comparison yields 0 or 1, so the sum is the number of requests with exactly this
        // path.
        for (auto& r : server.Received()) n += r.path == path;
        return n;
    }

    // A member of the fixture, so it is already listening when SetUp() asks for its address, and
    // it outlives TearDown().
    LoopbackServer server;
};

TEST_F(LogServerManagerTest, EventAndStageBodiesAreWrittenByteForByte) {
    // Taken with the logger's own clock function, so that this value and the one taken after the
    // last step bound each "created" in the same unit.
    int64_t before = LogServerManager::CreatedNow();
    auto* log = Logger();
    log->LogEnterLevel();  // before the logger has started: no device facts yet
    Step(3);               // started; the advertising id has come
    log->LogStringEvent("广告_每日签到双倍");
    log->LogStringEvent("广告_插屏");
    log->LogChioceSkill("火焰");
    // Puts the start of the level 75.6 seconds back. The stage body must then say 75, which shows
    // that the fraction is cut off; rounding would give 76.
    MediumManager::Instance()->LastEnterTime = engine::DateTime::Now().AddSeconds(-75.6);
    log->LogMissionPassEvent("关卡3", 2);
    log->LogHelpSkill();
    log->LogReviveEvent();  // only names the next report
    Step(2);
    int64_t after = LogServerManager::CreatedNow();

    // The uid, version and adid are passed with their own quotes, because the first event needs
    // both forms: its uid is the string "null", while its version and adid are a bare null.
    auto event = [](const std::string& name, const std::string& uid, const std::string& version,
                    const std::string& adid, const std::string& type) {
        return R"({"event":{"name":")" + name + R"(","uid":)" + uid +
               R"(,"uid_field":"adid","app_name":"Varnholt","phone_platform":"android","value":0,"income":0,"version":)" +
               version + R"(,"created":T,"adid":)" + adid +
               R"(,"idfa":null,"imei":null,"ad_platform":null,"android_id":null,"type":")" + type + R"("}})";
    };
    // One body for each call that sends, six in all. The two advert events also show that the type
    // follows from the name: "video" for the first, "screen" for the second.
    std::vector<std::string> expected{
        event("进入关卡", R"("null")", "null", "null", "normal"),
        event("广告_每日签到双倍", R"("dev-1")", R"("1.0.0")", R"("ad-1")", "video"),
        event("广告_插屏", R"("dev-1")", R"("1.0.0")", R"("ad-1")", "screen"),
        event("技能名:火焰", R"("dev-1")", R"("1.0.0")", R"("ad-1")", "normal"),
        R"({"stage":{"sid":"关卡3","uid":"dev-1","app_name":"Varnholt","uid_field":"adid","created":T,"phone_platform":"android","stage_version":"1.0.0","time":75,"result":2,"custom":{}}})",
        event("帮助技能", R"("dev-1")", R"("1.0.0")", R"("ad-1")", "normal"),
    };
    // Sent side by side, they may arrive in any order.
    auto bodies = Bodies(before, after);
    std::sort(bodies.begin(), bodies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    for (auto& r : server.Received()) EXPECT_EQ(r.Header("Content-Type"), "application/json");
    // Six requests were answered, five events and one stage report, and only the events log their
    // status.
    EXPECT_EQ(engine::Log::Count("Status Code: 200"), 5u) << "the stage post logs nothing";
    EXPECT_EQ(log->EventName, "金条复活");
    EXPECT_EQ(log->EventValue, 0) << "the stage post cleared the pending value";
    EXPECT_TRUE(engine::Log::Contains("advertisingId ad-1 True "));

    auto attribution = engine::EventLog::ReadAll("attribution");
    ASSERT_FALSE(attribution.empty());
    EXPECT_EQ(attribution[0]["token"], "pid001");
    EXPECT_EQ(attribution[0]["parameters"], nlohmann::json::parse(R"([["player_id",""]])"))
        << "the id had not come when the logger started";
}

TEST_F(LogServerManagerTest, OfflinePostsFailWithinTheirTimeOutAreLoggedAndDropped) {
    // Short, so that the post to the silent server gives up well within the three seconds the loop
    // below allows.
    engine::Application::SetSetting("net.timeout", 0.3);
    server.Answer("/event/", {.never = true});
    // Starting a server and stopping it again yields an address with a real port on which nothing
    // listens, so connections are refused at once.
    LoopbackServer closed;
    std::string refused = closed.Base();
    closed.Stop();

    struct Case {
        std::string base;
        bool reachesServer;
    };
    // Three ways to be offline: a refused connection, an empty address and a server that accepts
    // the request but does not answer. Only the last one lets the request arrive.
    for (const Case& c : {Case{refused, false}, Case{"", false}, Case{server.Base(), true}}) {
        SCOPED_TRACE(c.base);
        engine::RestartWorld();
        engine::Log::ClearCaptured();
        Use(c.base);
        // The server counts arrivals over the whole test, so each case compares against the count
        // at its own start.
        size_t before = server.Arrived();
        // In a window, no frame waits for the silent server: the post fails later, by itself.
        engine::Application::SetHeadless(false);
        Logger()->LogEnterLevel();
        Step(2);
        // The time-out runs in real time and not in frames, so the loop sleeps between frames. The
        // three-second limit ends it if the failure is never logged.
        auto waited = std::chrono::steady_clock::now();
        while (!engine::Log::Contains("Status Code: 0") &&
               std::chrono::steady_clock::now() - waited < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Step();
        }
        EXPECT_EQ(engine::Log::Count("Status Code: 0"), 1u);
        EXPECT_EQ(server.Arrived() - before, c.reachesServer ? 1u : 0u);
        // 120 frames of 1/60 second give a retry two seconds of game time in which to show itself.
        Step(120);
        EXPECT_EQ(server.Arrived() - before, c.reachesServer ? 1u : 0u) << "never retried";
    }
}

TEST_F(LogServerManagerTest, TheDeepLinkIsReportedOncePerInstallAndMarkedBeforeTheOutcome) {
    engine::Application::SetSetting("sdk.deepLink.uri", "barricade://open?from=ad&id=7");
    const std::string path = "/event/adtracker/facebook/deeplink/";
    auto* log = Logger();
    // An empty link must not use up the single report, so the flag has to stay false.
    log->ReceiveURI("");
    EXPECT_FALSE(SaveData::Instance()->HaveSendDeep);
    Step(4);  // the logger starts the plugin, which answers in the next frame
    EXPECT_TRUE(SaveData::Instance()->HaveSendDeep);
    auto got = server.Received();
    ASSERT_EQ(Sent(path), 1u);
    // The body is a multipart form, and the comparison covers the order of the fields as well as
    // their values. The link travels whole, with its own "?" and "&".
    EXPECT_EQ(got[0].form,
              (std::vector<std::pair<std::string, std::string>>{{"app_name", "Varnholt"},
                                                                {"uid", "dev-1"},
                                                                {"uid_field", "adid"},
                                                                {"phone_platform", "android"},
                                                                {"ad", "barricade://open?from=ad&id=7"}}));
    EXPECT_TRUE(engine::Log::Contains("Form upload complete!"));
    auto attribution = engine::EventLog::ReadAll("attribution");
    // The first entry is the player id sent when the logger started; the second is the link.
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(attribution[1]["token"], "dl0001");
    EXPECT_EQ(attribution[1]["parameters"],
              nlohmann::json::parse(R"([["link","barricade://open?from=ad&id=7"]])"));

    log->ReceiveURI("barricade://second");
    Step(2);
    EXPECT_EQ(Sent(path), 1u) << "a second link is ignored";

    // A report that fails is not repeated either: the flag was set when it started.
    SaveData::Instance()->HaveSendDeep = false;
    // From here on the path answers with an error, so the third link starts a report that fails.
    server.Answer(path, {500, "no"});
    log->ReceiveURI("barricade://third");
    EXPECT_TRUE(SaveData::Instance()->HaveSendDeep);
    Step(2);
    EXPECT_TRUE(engine::Log::Contains("HTTP error 500"));
    log->ReceiveURI("barricade://fourth");
    Step(2);
    // Two in all: the first link and the third. The second and fourth found the flag already set.
    EXPECT_EQ(Sent(path), 2u);
}

// The steps count time in frames of 1/60 second, so ten seconds are 600 frames. Each failed reply,
// whether an error status or a body that cannot be used, must lead to one more request after that
// wait.
TEST_F(LogServerManagerTest, TheCountryLookupRetriesEveryTenSecondsUntilAGoodReply) {
    const std::string path = "/event/country/";
    server.Answer(path, {500, "busy"});
    auto* log = Logger();
    log->synchronousIp();  // no country yet: the lookup starts
    EXPECT_TRUE(log->isRequest);
    Step(2);
    EXPECT_EQ(Sent(path), 1u);
    // Together with the two frames before, this makes 592 frames, about 9.9 seconds, so the retry
    // is not due yet.
    Step(590);
    EXPECT_EQ(Sent(path), 1u);
    server.Answer(path, {200, "not json"});
    // Now 612 frames have passed, about 10.2 seconds, and the second request has gone out.
    Step(20);
    EXPECT_EQ(Sent(path), 2u);
    EXPECT_TRUE(engine::Log::Contains("country reply is not an object"));
    log->synchronousIp();  // a lookup is in flight: no second one
    // The values follow the order of the fields in Answer: status, body, delay, never, location
    // and content type.
    server.Answer(path, {200, R"({"ip":"10.0.0.1","country":"DE"})", 0, false, "", "application/json"});
    Step(620);
    EXPECT_EQ(Sent(path), 3u);
    EXPECT_EQ(SaveData::Instance()->nowCountry, "DE");
    EXPECT_FALSE(log->isRequest);
    // More than eleven seconds, longer than the retry interval, to show that a good reply ends the
    // lookups.
    Step(700);
    EXPECT_EQ(Sent(path), 3u);
}

TEST_F(LogServerManagerTest, RevenueIsReportedAtTwentyFiftyAndOneHundredViews) {
    SaveData* save = SaveData::Instance();
    save->nowCountry = "DE";
    struct Case {
        int from;
        std::string country;
        std::optional<double> amount;
    };
    // The call raises the count first, so 19 becomes the 20th view. The amount is rate times views
    // / 1000: for DE 2.5 * 20 / 1000 = 0.05 and 2.5 * 50 / 1000 = 0.125, for US 4 * 100 / 1000 =
    // 0.4. XX is not in the table and is expected to count at a rate of 1, giving 0.1. No amount
    // means no report.
    std::vector<Case> cases{{18, "DE", {}},  {19, "DE", 0.05}, {49, "DE", 0.125}, {50, "DE", {}},
                            {99, "XX", 0.1}, {99, "US", 0.4},  {100, "US", {}}};
    auto* log = Logger();
    // The event log keeps the reports of earlier cases, so this running total is what its size is
    // checked against.
    size_t reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        save->ShowAdTimes = c.from;
        save->nowCountry = c.country;
        log->synchronousIp();
        EXPECT_EQ(save->ShowAdTimes, c.from + 1);
        auto social = engine::EventLog::ReadAll("social");
        if (!c.amount) {
            EXPECT_EQ(social.size(), reports);
            continue;
        }
        ASSERT_EQ(social.size(), ++reports);
        EXPECT_DOUBLE_EQ(social.back()["revenue"].get<double>(), *c.amount);
        EXPECT_EQ(social.back()["currency"], "USD");
        EXPECT_EQ(social.back()["parameters"],
                  nlohmann::json::parse(R"({"mygame_packagename":"com.varnholt.barricade.revenue"})"));
    }
    // Comes from the case that starts at 50: the count is logged after it was raised, even when no
    // revenue is due.
    EXPECT_TRUE(engine::Log::Contains("51   观看广告次数"));
}
