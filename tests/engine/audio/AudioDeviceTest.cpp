// The SDL_mixer device on SDL's dummy driver, as on a machine without a sound card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/io/Wav.h"

using namespace engine;

namespace {

TEST(MixerAudioDeviceTest, OpensOnTheDummyDriverAndPlaysAWaveFile) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto file =
        std::filesystem::temp_directory_path() / ("mixer-test-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(Wav::Write(file.string(), std::vector<int16_t>(800, 0), 8000));  // 0.1 s of silence
    MixerAudioDevice dev;
    ASSERT_TRUE(dev.Open());
    EXPECT_EQ(dev.Name(), "mixer:dummy");
    AudioClip clip;
    clip.file = file.string();
    int v = dev.Start(clip, {});
    EXPECT_GT(v, 0);
    dev.Update(v, {0.5f, -1.f, 1.f, false});
    dev.Stop(v);
    AudioClip missing;
    missing.file = "/nonexistent.wav";
    EXPECT_EQ(dev.Start(missing, {}), 0);
    std::filesystem::remove(file);
}

}  // namespace
