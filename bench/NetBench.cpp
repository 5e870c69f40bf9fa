// A frame's main-thread cost while the event logger has 100 posts in flight to a server that
// takes the connections and never answers (a window frame: nothing waits for the network).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Engine.h"
#include "services/LogServerManager.h"

namespace {
// A listening socket on loopback that never accepts: connections complete in the backlog and
// the requests stay in flight.
struct SilentPort {
    int fd = -1;
    int port = 0;
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 512);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(fd); }
};
}  // namespace

static void BM_FrameWith100PostsInFlight(benchmark::State& state) {
    SilentPort server;
    auto dir = std::filesystem::temp_directory_path() / "barricade-net-bench";
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetHeadless(false);
    engine::Log::SetEcho(false);
    engine::Application::SetSetting("services.eventServer",
                                    "http://127.0.0.1:" + std::to_string(server.port));
    engine::Application::SetSetting("net.timeout", 600.0);
    engine::Application::SetSetting("net.maxInFlight", 100.0);
    engine::RestartWorld();  // keeps the settings and data folder set above
    auto& world = engine::World::Get();
    auto* logger = LogServerManager::Instance();
    for (int i = 0; i < 100; ++i) logger->LogStringEvent("每日签到");
    world.Frame(1.f / 60.f);
    for (auto _ : state) world.Frame(1.f / 60.f);
    state.SetLabel(std::to_string(engine::HttpClient::Get().Outstanding()) + " posts in flight");
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWith100PostsInFlight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
