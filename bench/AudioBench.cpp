// The audio step on the OpenAL device (loopback, nothing rendered): 64 looping positional sources
// that move every frame and a turning listener. Target: under 50 us a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Wav.h"
#include "engine/platform/Engine.h"

// Times one audio step over 64 looping sources and a turning listener, without running a whole
// world frame. The set-up resets the engine, writes a one-second tone to a temporary file named
// after the process id, and points one shared clip at it. The loopback device has to open before
// the audio service takes ownership of it. Each timed pass moves the source transforms, turns the
// listener and then calls AfterLateUpdate directly, so the transform writes are part of the
// measured time.
static void BM_Update64SourcesAndListener(benchmark::State& state) {
    engine::ResetEngine();
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    auto file =
        std::filesystem::temp_directory_path() / ("audio-bench-" + std::to_string(::getpid()) + ".wav");
    std::vector<int16_t> samples(44100);
    // A step of 0.05 radians per sample at 44,100 samples a second gives a tone of about 351 Hz.
    // The peak of 8000 stays well inside the int16_t range.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(0.05 * i));
    engine::Wav::Write(file.string(), samples, 44100);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "Audio/bench";
    clip->file = file.string();
    // The length is set by hand and has to agree with the file: 44,100 samples at 44,100 Hz make
    // one second.
    clip->length = 1.f;

    auto device = std::make_unique<engine::OpenAlAudioDevice>();
    if (!device->OpenLoopback()) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    engine::AudioService& audio = engine::AudioService::Get();
    audio.SetDevice(std::move(device));
    engine::GameObject* ears = engine::GameObject::Create("ears");
    ears->AddComponent<engine::AudioListener>();
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < 64; ++i) {
        engine::GameObject* go = engine::GameObject::Create("zombie");
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1.f;
        s->minDistance = 75;
        s->maxDistance = 1000;
        // Gives each source its own pitch, from 0.78 for the first to 1.095 for the last.
        s->pitch = 0.78f + 0.005f * i;
        s->reverbZoneMix = 1.1f;
        s->Play();
        moving.push_back(go->GetTransform());
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The sources circle the origin at radius 800, between minDistance and maxDistance, one
        // radian apart. In frame 1 source 0 is near (8, 0, 800).
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->SetPosition({std::sin(0.01f * frame + i) * 800, 0, std::cos(0.01f * frame + i) * 800});
        ears->GetTransform()->SetRotation(glm::angleAxis(0.01f * frame, glm::vec3(0, 1, 0)));
        audio.AfterLateUpdate();
    }
    engine::ResetEngine();
    std::filesystem::remove(file);
}
BENCHMARK(BM_Update64SourcesAndListener)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
