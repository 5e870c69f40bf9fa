// A frame's main-thread cost while the house ad plays a promoted game's video and an archive
// download runs (a window frame on the null renderer: nothing waits for the decoder or the network).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "services/CrossDownManager.h"
#include "services/CrossDownload.h"
#include "services/CrossPrefab.h"
#include "services/CrossSaveData.h"
#include "support/FileServer.h"
#include "support/VideoFixture.h"

// Times whole world frames while a house ad is on screen and a download hangs in flight. The media
// files are written first, then the save data is filled in to describe them, and CrossDownManager
// shows the ad from that state. The local server holds back its reply, so the transfer stays
// pending through the loop. The label reports how many video frames the player showed during the
// timed part, which tells whether the video was really advancing.
static void BM_FrameWithHouseAdVideoAndDownload(benchmark::State& state) {
    namespace fs = std::filesystem;
    FileServer server;
    FileServer::File slow{std::string(1 << 20, 'z')};
    slow.delaySeconds = 600;  // the GET stays in flight; the server's stop ends it
    server.Put("/big.zip", slow);
    auto dir = fs::temp_directory_path() / "barricade-cross-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "Video/A");
    fs::create_directories(dir / "Gif/A");
    WriteClip((dir / "Video/A/clip.mp4").string(), 640, 360, 100, 25);
    // Ten small images, each with another first colour value: 25 * i runs from 0 to 225 and so
    // fits in a uint8_t.
    for (int i = 0; i < 10; ++i)
        std::ofstream(dir / "Gif/A" / (std::to_string(i) + ".png"), std::ios::binary)
            << PngBytes(128, 128, static_cast<uint8_t>(25 * i), 90, 160);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetHeadless(false);
    engine::Log::SetEcho(false);
    engine::RestartWorld();
    CrossPrefab::RegisterTemplate();
    CrossSaveData* data = CrossSaveData::Instance();
    data->packageNeeds = std::vector<CrossPackageNeed>{{"com.a", "", 0, "A"}};
    // The four counters are set to 1, matching the single entry in packageNeeds.
    data->DownLoadVideo = data->DownLoadGif = data->ZipVideoUnpackNum = data->ZipGifUnpackNum = 1;
    auto* cross = engine::GameObject::Create("CrossDownManager")->AddComponent<CrossDownManager>();
    auto& world = engine::World::Get();
    // The manager gets one frame in the world before ShowPrefab is called on it.
    world.Frame(1.f / 60.f);
    cross->ShowPrefab(CrossCampaign::reward);
    CrossDownload download(server.Url("/big.zip"), (dir / "big.zip").string(), true, [] {});
    // Half a second of simulated time passes before timing, which keeps the ad's first frames out
    // of the result.
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60.f);
    auto* prefab = engine::GameObject::Find("CrossCanvas(Clone)")->GetComponent<CrossPrefab>();
    // The warm-up has already shown frames, so this count is subtracted later.
    int64_t before = prefab->Player()->FramesShown();
    for (auto _ : state) world.Frame(1.f / 60.f);
    state.SetLabel(std::to_string(prefab->Player()->FramesShown() - before) + " video frames shown");
    // The server stops while the download object still exists; the folder that the download writes
    // to is removed last.
    server.Stop();
    engine::ResetEngine();
    fs::remove_all(dir);
}
BENCHMARK(BM_FrameWithHouseAdVideoAndDownload)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
