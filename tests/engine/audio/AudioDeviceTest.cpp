// The SDL_mixer device on SDL's dummy driver, as on a machine without a sound card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"

using namespace engine;

namespace {

TEST(MixerAudioDeviceTest, OpensOnTheDummyDriverAndPlaysAWaveFile) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto file =
        std::filesystem::temp_directory_path() / ("mixer-test-" + std::to_string(::getpid()) + ".wav");
    {
        // 0.1 s of silence, 8-bit mono at 8 kHz.
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + 800);
        out << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        out << "data";
        u32(800);
        out << std::string(800, '\x80');
    }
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
