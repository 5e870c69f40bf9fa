// The HTTP client against real loopback servers: the request kinds, completion in a later frame
// (the headless wait, no wait in a window), limits, refusals, cancelling and the bounded queue.
#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Engine.h"
#include "engine/routine/Routine.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"

using engine::HttpClient;

namespace {
// Restores the settings a test changes.
class NetSettings {
public:
    // The shipped settings again, without the numbers set here.
    ~NetSettings() { engine::Application::LoadSettings(); }
    // Changes one setting for the running test only; the destructor reloads them all, so the old
    // value need not be remembered.
    void Set(const std::string& key, double value) { engine::Application::SetSetting(key, value); }
};

// Awaits one request in a routine. The status stays -1 until the routine gets past the wait, which
// tells a cancelled routine from a failed request, whose status is 0.
struct Waiter : engine::Component {
    long status = -1;
    // The address is taken by value, because a coroutine keeps its parameters across the wait. A
    // reference to the temporary string passed in would dangle by then.
    engine::Routine Fetch(std::string url) {
        // The handle lives in the routine's frame, so stopping the routine also releases the
        // request.
        auto request = HttpClient::Get().GetUrl(url);
        co_await request;
        status = request->Response().status;
    }
};
}  // namespace

class HttpClientTest : public HeadlessWorld {
protected:
    LoopbackServer server;
    NetSettings settings;
};

TEST_F(HttpClientTest, EachRequestKindReachesTheServerAndCompletesInTheFrameAfterTheWait) {
    server.Answer("/data", {200, "0123456789"});
    auto& net = HttpClient::Get();
    // All five requests start before the first frame, so that a single headless wait covers them
    // together.
    auto get = net.GetUrl(server.Url("/data"));
    auto post = net.PostJson(server.Url("/json"), R"({"a":"é"})");
    auto form = net.PostMultipart(server.Url("/form"), {{"b", "2"}, {"a", "1"}, {"ad", "x://y?z=1&w"}});
    auto head = net.Head(server.Url("/data"));
    // Both ends are included: bytes 2 to 4 are the three characters "234".
    auto range = net.GetRange(server.Url("/data"), 2, 4);
    // Answered before the frame begins, as on a loaded machine: still not the first frame's.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Step();  // waits at the end of the frame for what was started before it
    EXPECT_FALSE(get->IsDone()) << "completions arrive at the start of a frame";
    Step();
    for (auto* r : {&get, &post, &form, &head, &range}) ASSERT_TRUE((*r)->IsDone());
    EXPECT_EQ(get->Response().status, 200);
    EXPECT_EQ(get->Response().body, "0123456789");
    EXPECT_TRUE(head->Response().body.empty());
    EXPECT_EQ(head->Response().contentLength, 10);
    // Header names are looked up in lower case.
    EXPECT_EQ(range->Response().headers.at("content-range"), "bytes 2-4/10");
    EXPECT_EQ(range->Response().body, "234");

    auto got = server.Received();
    ASSERT_EQ(got.size(), 5u);
    std::map<std::string, LoopbackServer::Request> byKind;
    // Requests may arrive in any order, so they are found by method and path. The suffix keeps the
    // ranged GET from overwriting the plain one for the same path.
    for (auto& r : got) byKind[r.method + " " + r.path + (r.Header("Range").empty() ? "" : " ranged")] = r;
    EXPECT_EQ(byKind["POST /json"].body, R"({"a":"é"})");
    EXPECT_EQ(byKind["POST /json"].Header("Content-Type"), "application/json");
    // The fields have to arrive in the order given, b before a, and characters such as & and =
    // must come through unchanged.
    EXPECT_EQ(byKind["POST /form"].form, (std::vector<std::pair<std::string, std::string>>{
                                             {"b", "2"}, {"a", "1"}, {"ad", "x://y?z=1&w"}}));
    EXPECT_EQ(byKind.count("HEAD /data"), 1u);
    EXPECT_EQ(byKind["GET /data ranged"].Header("Range"), "bytes=2-4");
}

TEST_F(HttpClientTest, FailuresCompleteWithStatusZeroAndAReason) {
    // The short time-out keeps the silent case quick, and 1000 bytes is well below the 5000 that
    // "/big" returns.
    settings.Set("net.timeout", 0.3);
    settings.Set("net.maxReplyBytes", 1000);
    server.Answer("/silent", {.never = true});
    server.Answer("/big", {200, std::string(5000, 'x')});
    server.Answer("/bad", {500, "oops"});
    // A redirect must not lead from http to a local file, even though the first address was
    // acceptable.
    server.Answer("/away", {302, "", 0, false, "file:///etc/passwd"});
    // Starting a server and stopping it again yields an address where nothing listens any more, so
    // the connection is refused at once.
    LoopbackServer closed;
    std::string refused = closed.Url("/x");
    closed.Stop();
    struct Case {
        std::string url, why;
        long status;
    };
    // The reason is matched as a part of the error text. It is empty for "/bad" because a reply
    // did arrive: there the status 500 and a false Ok() carry the failure.
    std::vector<Case> cases{
        {server.Url("/silent"), "Timeout", 0},
        {server.Url("/big"), "reply larger than 1000 bytes", 0},
        {refused, "Couldn't connect", 0},
        {server.Url("/away"), "protocol", 0},
        {"", "the service is off", 0},
        {"ftp://127.0.0.1/x", "only http and https", 0},
        {"file:///etc/passwd", "only http and https", 0},
        {server.Url("/bad"), "", 500},
    };
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    for (auto& c : cases) requests.push_back(HttpClient::Get().GetUrl(c.url));
    // The first frame waits for the outcomes and the second delivers them.
    Step(2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(requests[i]->IsDone());
        const auto& r = requests[i]->Response();
        EXPECT_EQ(r.status, cases[i].status);
        EXPECT_NE(r.error.find(cases[i].why), std::string::npos) << r.error;
        EXPECT_FALSE(r.Ok());
    }
    // Silent, big, away and bad reach this server. The refused connection went to the closed one,
    // and the last three addresses are turned down before sending.
    EXPECT_EQ(server.Count(), 4u) << "the refused addresses never left the machine";
}

TEST_F(HttpClientTest, AWindowFrameNeverWaitsForASilentServer) {
    settings.Set("net.timeout", 0.4);
    server.Answer("/silent", {.never = true});
    // Outside headless mode a frame does not wait for requests. The mode is global, so it is
    // switched back at the end for the tests that follow.
    engine::Application::SetHeadless(false);
    auto request = HttpClient::Get().GetUrl(server.Url("/silent"));
    Step(3);
    EXPECT_FALSE(request->IsDone()) << "no frame waited for the time-out";
    // 700 ms is safely past the 0.4 second time-out, so the failure is ready when the next frame
    // begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().status, 0);
    engine::Application::SetHeadless(true);
}

TEST_F(HttpClientTest, TheQueueIsBoundedAndDropsNothingWhileItHasRoom) {
    // Two requests in flight and three waiting make five places, so the sixth is refused without
    // reaching the server.
    settings.Set("net.maxInFlight", 2);
    settings.Set("net.maxQueued", 3);
    server.Answer("/slow", {200, "ok", 0.05});
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(HttpClient::Get().PostJson(server.Url("/slow"), "{}"));
    // The refused request counts as well, since its failure too is only delivered in a later
    // frame.
    EXPECT_EQ(HttpClient::Get().Outstanding(), 6u);
    Step(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(requests[i]->Response().status, 200) << i;
    EXPECT_EQ(requests[5]->Response().error, "too many requests waiting");
    EXPECT_EQ(server.Count(), 5u);
    EXPECT_EQ(HttpClient::Get().Outstanding(), 0u);
}

TEST_F(HttpClientTest, ARequestIsCancelledWithItsRoutineOrItsLastHandle) {
    server.Answer("/slow", {200, "late", 0.3});
    auto* go = engine::GameObject::Create("waiter");
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartRoutine("Fetch", waiter->Fetch(server.Url("/slow")));
    bool called = false;
    {
        // The scope is the point here: the last handle goes at its end, and the registered
        // callback does not keep the request alive.
        auto dropped = HttpClient::Get().GetUrl(server.Url("/slow"));
        dropped->OnComplete([&](const engine::HttpResponse&) { called = true; });
    }
    // The one left belongs to the routine, which runs up to its wait as soon as it is started.
    EXPECT_EQ(HttpClient::Get().Outstanding(), 1u);
    waiter->StopRoutine("Fetch");
    EXPECT_EQ(HttpClient::Get().Outstanding(), 0u);
    // Enough frames for the reply, 0.3 seconds late, to have come in if either request were still
    // alive.
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(waiter->status, -1);

    // Awaited to the end, the routine reads the reply.
    waiter->StartRoutine("Fetch", waiter->Fetch(server.Url("/slow")));
    // The headless wait covers the slow reply, and a later frame resumes the routine, which then
    // stores the status.
    Step(3);
    EXPECT_EQ(waiter->status, 200);
}

TEST_F(HttpClientTest, ResetStopsTheWorkerWithARequestInFlight) {
    server.Answer("/silent", {.never = true});
    auto request = HttpClient::Get().GetUrl(server.Url("/silent"));
    while (server.Arrived() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above has made sure that the request reached the server, so the restart meets a
    // worker in the middle of a transfer that would not end by itself soon.
    engine::RestartWorld();
    // The test still holds the handle, which stays readable after the restart and reports the
    // cancelling as its error.
    EXPECT_TRUE(request->Cancelled());
    EXPECT_EQ(request->Response().error, "cancelled");
}

// Letters, digits and the marks - _ . ~ stay as they are, and everything else is encoded byte by
// byte. Each of the two Chinese characters is three bytes in UTF-8 and so becomes three groups. A
// space turns into %20, not into a plus sign.
TEST(HttpClientEscape, QueryValuesArePercentEncodedAndPlainOnesUnchanged) {
    std::vector<std::pair<std::string, std::string>> cases{
        {"plain-Value_1.2~", "plain-Value_1.2~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"关卡", "%E5%85%B3%E5%8D%A1"},
        {"/?#%+", "%2F%3F%23%25%2B"},
        {"", ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(HttpClient::Escape(in), out) << in;
}
