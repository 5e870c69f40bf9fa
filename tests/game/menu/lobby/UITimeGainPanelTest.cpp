/*
 * These tests open a lobby panel that asks a web service for the time and pays out money and coins
 * for the seconds since the last collection. Two plain tests call the static functions that read a
 * reply and build the address. The fixture tests then run the whole path: the loopback server is
 * given an answer, the panel opens and sends its request, and the shown amounts, the clicks and
 * the save are checked. The service address is an application setting shared by the tests, so
 * whoever sets it empties it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/net/HttpClient.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/lobby/UITimeGainPanel.h"
#include "support/LoopbackServer.h"

namespace {
constexpr const char* kPath = "/cgi-bin/gts/time5a.pr";

// The reply for a local instant: the prefix, then milliseconds since 1970 UTC.
std::string ReplyFor(const engine::DateTime& local) {
    // Ticks are 100 ns, hence the division by 10,000 below to reach milliseconds. Taking off the
    // local offset first turns the local instant into UTC: with an offset of zero, 1 March 2027
    // 12:00 becomes "ok1803902400000".
    const int64_t offset = engine::DeviceClock::LocalTicks() - engine::DeviceClock::UtcTicks();
    const int64_t ms = (local.Ticks() - offset - engine::DateTime::FromParts(1970, 1, 1).Ticks()) / 10'000;
    return "ok" + std::to_string(ms);
}
}  // namespace

TEST(UITimeGainPanelReply, OnlyTwoCharactersAndTenToSixteenDigitsOfAPlausibleDateAreATime) {
    EXPECT_TRUE(UITimeGainPanel::ReadReply("ok1700000000000"));
    EXPECT_TRUE(UITimeGainPanel::ReadReply("xy946771200000"));  // 2000-01-02
    // The length passes here and the date does not: 1,000,000,000 ms is less than twelve days
    // after the start of 1970. The digit count and the date range are therefore separate checks.
    EXPECT_FALSE(UITimeGainPanel::ReadReply("xy1000000000")) << "ten digits: January 1970";
    // The entries sit just past the limits: nine digits, seventeen digits, then a letter, a sign,
    // a blank or a line break where digits are expected. The last two have a valid length but fail
    // on the date, being one second after the epoch and hundreds of thousands of years ahead.
    for (const char* bad :
         {"", "   ", "ok", "ok123456789", "ok12345678901234567", "ok17000000000x0", "ok-1700000000",
          "ok 1700000000000", "ok1700000000000\n", "ok0000000001000", "ok9999999999999999"})
        EXPECT_FALSE(UITimeGainPanel::ReadReply(bad)) << '"' << bad << '"';
}

TEST(UITimeGainPanelReply, TheServiceIsHttpsOrThisMachine) {
    struct Case {
        const char* base;
        const char* url;
    };
    for (Case c :
         {Case{"", ""}, Case{"https://time.example/", "https://time.example/cgi-bin/gts/time5a.pr?a=1"},
          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/cgi-bin/gts/time5a.pr?a=1"},
          Case{"http://localhost", "http://localhost/cgi-bin/gts/time5a.pr?a=1"},
          Case{"http://time.example", ""}, Case{"http://127.0.0.1@time.example", ""},
          Case{"http://127.0.0.1.example", ""}, Case{"ftp://127.0.0.1", ""}}) {
        engine::Application::SetSetting("services.timeServer", std::string(c.base));
        EXPECT_EQ(UITimeGainPanel::QueryUrl(), c.url) << c.base;
    }
    engine::Application::SetSetting("services.timeServer", std::string());
}

// Runs the panel in a lobby whose device clock and network time disagree, so an amount or a stamp
// taken from the wrong clock shows up.
class UITimeGainPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        SetClock("2027-01-10T10:00:00");
        engine::Application::SetSetting("services.timeServer", server.Base());
        // Fifty days and two hours ahead of the device clock set above.
        net = engine::DateTime::FromParts(2027, 3, 1, 12, 0, 0);
    }
    void TearDown() override {
        // The server goes away with the fixture object, so the setting must not keep its address
        // for later tests.
        engine::Application::SetSetting("services.timeServer", std::string());
        LobbySystemsFixture::TearDown();
    }
    // The answer has to be in place before the panel opens, because opening sends the request.
    // Callers read the result straight after this returns.
    UITimeGainPanel* OpenAt(const std::string& reply) {
        server.Answer(kPath, {.body = reply});
        return Open<UITimeGainPanel>(UIPanelType::UITimeGainPanel);
    }
    LoopbackServer server;
    engine::DateTime net;
};

TEST_F(UITimeGainPanelTest, AmountsCountAgainstTheNetworkTime) {
    Enter();
    struct Case {
        double moneyAgo, coinsAgo;
        int money, coins;
    };
    // Money grows by one per 36 s and coins by one per 1800 s, both rounded down: 3599 s give 99
    // money, 1799 s give no coin. Stamps in the future count as zero. After 500 days, 43,200,000 s
    // would make 1,200,000 money, which is capped at 1,000,000, while the 24,000 coins are exactly
    // 43,200,000 / 1800.
    for (Case c : {Case{3599, 1799, 99, 0}, Case{3600, 1800, 100, 1}, Case{-60, -1, 0, 0},
                   Case{500 * 86400.0, 500 * 86400.0, 1'000'000, 24'000}}) {
        Live().LastGetTimeMoney = net.AddSeconds(-c.moneyAgo);
        Live().LastGetTimeCoins = net.AddSeconds(-c.coinsAgo);
        auto* p = OpenAt(ReplyFor(net));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Shown(p->Panel)) << c.moneyAgo;
        EXPECT_FALSE(Shown(p->Rotate));
        EXPECT_EQ(p->text_Money->GetText(), std::to_string(c.money)) << c.moneyAgo;
        EXPECT_EQ(p->text_Coins->GetText(), std::to_string(c.coins)) << c.coinsAgo;
        EXPECT_EQ(MediumManager::Instance()->CNowTime, net);
        p->ClosePanel();
        Step(3);
    }
    // Four openings, four requests: the time is asked for anew at every opening and not kept from
    // the last one.
    EXPECT_EQ(server.Received().size(), 4u);
}

TEST_F(UITimeGainPanelTest, EachSideIsCollectedApartAndStampedWithTheNetworkTime) {
    save.PlayerMoney = 10;
    Enter();
    // Three full coin periods, so three coins wait beside the 100 money of one hour. Different
    // amounts make a mix-up of the two sides visible.
    const engine::DateTime coinsStamp = net.AddSeconds(-3 * 1800);
    Live().LastGetTimeMoney = net.AddSeconds(-3600);
    Live().LastGetTimeCoins = coinsStamp;
    auto* p = OpenAt(ReplyFor(net));
    ClickOn(p->btn_GetMoney);
    EXPECT_EQ(Live().PlayerMoney, 110);
    EXPECT_EQ(Live().LastGetTimeMoney, net) << "network time, not the device clock";
    EXPECT_EQ(Live().LastGetTimeCoins, coinsStamp);
    EXPECT_EQ(p->text_Money->GetText(), "0");
    EXPECT_EQ(p->text_Coins->GetText(), "3");
    ClickOn(p->btn_GetMoney);
    EXPECT_EQ(Live().PlayerMoney, 110) << "a second tap finds nothing";
    // Doubling records 6, twice the three waiting coins, but does not collect them: the plain
    // button below still finds and pays three.
    ClickOn(p->btn_DoubleGetCoins);
    EXPECT_EQ(MediumManager::Instance()->TimeCoins, 6);
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 13);
    ClickOn(p->btn_GetCoins);
    EXPECT_EQ(Live().ReviveGoldCoins, 3);
    EXPECT_EQ(Live().LastGetTimeCoins, net);
    EXPECT_EQ(Live().PlayerMoney, 110);
}

TEST_F(UITimeGainPanelTest, BadRepliesLeaveTheSpinnerAndGrantNothing) {
    Enter();
    // Ten hours would be worth 1000 money and 20 coins, so a click that paid in spite of a bad
    // reply could not go unnoticed.
    const engine::DateTime stamp = net.AddSeconds(-36000);
    Live().LastGetTimeMoney = stamp;
    Live().LastGetTimeCoins = stamp;
    struct Case {
        int status;
        std::string body;
    };
    // The first case carries a good body under status 500, so the status must be checked before
    // the text. The seven added zeros make twenty digits, too many for a time.
    for (const Case& c : {Case{500, ReplyFor(net)}, Case{200, ""}, Case{200, "  \n"}, Case{200, "ok12"},
                          Case{200, ReplyFor(net) + "0000000"}, Case{200, std::string(4096, '7')}}) {
        server.Answer(kPath, {.status = c.status, .body = c.body});
        auto* p = Open<UITimeGainPanel>(UIPanelType::UITimeGainPanel);
        EXPECT_FALSE(Shown(p->Panel)) << c.status << " " << c.body.size();
        EXPECT_TRUE(Shown(p->Rotate));
        ClickOn(p->btn_GetMoney);
        ClickOn(p->btn_GetCoins);
        EXPECT_EQ(Live().PlayerMoney, 0);
        EXPECT_EQ(Live().LastGetTimeMoney, stamp);
        p->ClosePanel();
        Step(3);
    }
}

TEST_F(UITimeGainPanelTest, NoServiceOrASilentOneWaitsAndClosingEndsTheRequest) {
    engine::Application::SetSetting("services.timeServer", std::string());
    Enter();
    auto* p = Open<UITimeGainPanel>(UIPanelType::UITimeGainPanel);
    EXPECT_TRUE(Shown(p->Rotate));
    EXPECT_FALSE(Shown(p->Panel));
    // An empty setting yields an empty address, so the panel stays on its spinner without creating
    // a request.
    EXPECT_EQ(engine::HttpClient::Get().Outstanding(), 0u) << "nothing sent";
    p->ClosePanel();
    Step(3);

    engine::Application::SetSetting("services.timeServer", server.Base());
    server.Answer(kPath, {.never = true});
    engine::Application::SetHeadless(false);  // so that no frame waits for the silent server
    p = Open<UITimeGainPanel>(UIPanelType::UITimeGainPanel);
    EXPECT_EQ(engine::HttpClient::Get().Outstanding(), 1u);
    EXPECT_TRUE(Shown(p->Rotate));
    // The server never replies, so the count can fall from one to zero here because of the closing
    // and not because of an answer.
    p->ClosePanel();
    Step(2);
    EXPECT_EQ(engine::HttpClient::Get().Outstanding(), 0u) << "the request ended with the panel";
    EXPECT_FALSE(Shown(p->Rotate));
    engine::Application::SetHeadless(true);
}
