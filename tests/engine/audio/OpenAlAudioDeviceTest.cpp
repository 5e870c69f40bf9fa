// The OpenAL device on its loopback output: the mix is rendered into memory, so pitch, placing,
// distance, reverb, pausing and the voice pool are checked on the sound itself, without hardware.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Wav.h"
#include "engine/resources/Resources.h"
#include "support/HeadlessWorld.h"
#include "support/OggFixture.h"

using namespace engine;

namespace {

// Plays generated tones through the OpenAL device and measures the samples it renders into memory.
// The main fixture opens a loopback device and writes clips as wave files into a directory of its
// own; a test starts voices, calls Render() to move time on, and reads loudness or frequency from
// the returned Mix. Time on the device passes only as frames are rendered, so the results do not
// depend on how fast the machine is. The last test goes through the engine instead, from
// transforms and an AudioSource down to the same kind of device.
constexpr int kRate = OpenAlAudioDevice::kLoopbackRate;

// The amplitude is a share of full scale: 0.5 gives peaks of 16383 and an RMS of about 0.35.
std::vector<int16_t> Sine(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return s;
}

// Interleaved stereo as rendered, with helpers to read one channel over a span of seconds.
struct Mix {
    // Two floats per frame: frame i has its left sample at 2 * i and its right one at 2 * i + 1.
    std::vector<float> frames;
    size_t Count() const { return frames.size() / 2; }
    // The end is cut to what was rendered, so the default reaches the last frame. An empty span,
    // or one that begins past the end, gives 0 and avoids a division by zero.
    float Rms(int channel, float from = 0.f, float to = 1e9f) const {
        size_t a = static_cast<size_t>(from * kRate), b = std::min(Count(), static_cast<size_t>(to * kRate));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(frames[2 * i + channel]) * frames[2 * i + channel];
        return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.f;
    }
    // Rising zero crossings per second in the left channel.
    float Frequency(float from, float to) const {
        size_t a = static_cast<size_t>(from * kRate), b = std::min(Count(), static_cast<size_t>(to * kRate));
        int n = 0;
        for (size_t i = a + 1; i < b; ++i)
            if (frames[2 * (i - 1)] < 0.f && frames[2 * i] >= 0.f) ++n;
        // Divides by the span asked for, not by the part that was rendered, so the span must lie
        // inside the mix. A 441 Hz tone over 0.45 s has about 198 crossings, and one more or less
        // moves the result by some 2 Hz.
        return n / (to - from);
    }
};

class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    // The pool size is read here and not in the constructor, so a derived fixture can set voices_
    // first. The process id in the directory name keeps test processes running side by side apart.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("openal-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        dev_ = std::make_unique<OpenAlAudioDevice>(voices_);
        ASSERT_TRUE(dev_->OpenLoopback());
        EXPECT_EQ(dev_->Name(), "openal:loopback");
    }
    void TearDown() override {
        // The device goes before the directory its clips were read from.
        dev_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Writes a real file, because the device is given a clip's file and not its samples. The write
    // is checked with EXPECT, as ASSERT cannot be used in a function that returns a value.
    AudioClip Clip(const std::string& name, const std::vector<int16_t>& samples) {
        AudioClip c;
        c.path = "Audio/" + name;
        c.file = (dir_ / (name + ".wav")).string();
        EXPECT_TRUE(Wav::Write(c.file, samples, kRate));
        c.length = float(samples.size()) / kRate;
        return c;
    }
    // Advances the device by this much sound. Some tests drop the result and call it just to let
    // time pass.
    Mix Render(float seconds) {
        Mix m;
        m.frames.resize(2 * static_cast<size_t>(seconds * kRate));
        dev_->Render(m.frames.data(), static_cast<int>(m.frames.size() / 2));
        return m;
    }
    static VoiceParams Placed(const glm::vec3& at, VoiceRolloff rolloff = VoiceRolloff::Inverse) {
        VoiceParams p;
        p.positional = true;
        p.position = at;
        p.minDistance = 75;
        p.maxDistance = 2000;
        p.rolloff = rolloff;
        return p;
    }

    int voices_ = OpenAlAudioDevice::kDefaultVoices;
    std::filesystem::path dir_;
    std::unique_ptr<OpenAlAudioDevice> dev_;
};

TEST_F(OpenAlAudioDeviceTest, PitchTwoPlaysAtTwiceTheFrequency) {
    AudioClip tone = Clip("tone", Sine(441, 1.f));
    int v = dev_->Start(tone, {});
    ASSERT_GT(v, 0);
    // The first 50 ms are left out, so effects of the voice's start do not count in the
    // measurement.
    float normal = Render(0.5f).Frequency(0.05f, 0.5f);
    EXPECT_NEAR(normal, 441, 5);
    dev_->Stop(v);
    VoiceParams fast;
    fast.pitch = 2.f;
    ASSERT_GT(dev_->Start(tone, fast), 0);
    // At double pitch the one-second tone lasts half a second, so the render stops at 0.4 s,
    // before it runs out.
    EXPECT_NEAR(Render(0.4f).Frequency(0.05f, 0.4f), 2 * normal, 10);
}

TEST_F(OpenAlAudioDeviceTest, ASourceIsHeardFromItsSideOfTheListener) {
    AudioClip tone = Clip("tone", Sine(300, 1.f));
    struct Case {
        glm::vec3 forward;  // where the listener looks
        glm::vec3 at;       // where the sound is
        bool rightLouder;
    } cases[] = {
        {{0, 0, 1}, {200, 0, 0}, true},
        {{0, 0, 1}, {-200, 0, 0}, false},
        {{0, 0, -1}, {200, 0, 0}, false},  // turned round: +x is now on the left
        {{1, 0, 0}, {0, 0, -200}, true},   // looking along +x, -z is on the right
    };
    for (const auto& c : cases) {
        dev_->SetListener({0, 0, 0}, c.forward, {0, 1, 0});
        int v = dev_->Start(tone, Placed(c.at));
        Mix m = Render(0.2f);
        float left = m.Rms(0, 0.05f), right = m.Rms(1, 0.05f);
        // The near side must be more than twice as loud, so a small imbalance does not pass as
        // placing.
        EXPECT_GT(c.rightLouder ? right : left, 2 * (c.rightLouder ? left : right))
            << c.forward.x << "," << c.forward.z << " " << c.at.x << "," << c.at.z;
        dev_->Stop(v);
    }
}

TEST_F(OpenAlAudioDeviceTest, GainWithDistanceFollowsTheRolloff) {
    AudioClip tone = Clip("tone", Sine(300, 1.f));
    // Sums both channels, so the level does not depend on one side alone, and stops the voice to
    // keep it out of the next measurement.
    auto level = [&](const VoiceParams& p) {
        int v = dev_->Start(tone, p);
        Mix m = Render(0.25f);
        dev_->Stop(v);
        return m.Rms(0, 0.05f) + m.Rms(1, 0.05f);
    };
    struct Case {
        VoiceRolloff rolloff;
        float distance;
        // Inverse is 75 / distance, so 500 gives 0.15. Linear is 1 - (distance - 75) / (2000 -
        // 75), so 500 gives about 0.78.
        float gain;
    } cases[] = {
        {VoiceRolloff::Inverse, 75, 1.f},
        {VoiceRolloff::Inverse, 500, 0.15f},
        {VoiceRolloff::Inverse, 2000, 0.0375f},
        {VoiceRolloff::Inverse, 3000, 0.0375f},  // held at the maximum
        {VoiceRolloff::Linear, 75, 1.f},
        {VoiceRolloff::Linear, 500, 1.f - 425.f / 1925.f},
        {VoiceRolloff::Linear, 2000, 0.f},
        {VoiceRolloff::Linear, 3000, 0.f},  // silent past the maximum
    };
    for (const auto& c : cases) {
        float near = level(Placed({0, 0, 30}, c.rolloff));  // inside the minimum distance, straight ahead
        float at = level(Placed({0, 0, c.distance}, c.rolloff));
        // Guards the division below and makes sure that a device rendering nothing cannot pass the
        // silent cases.
        ASSERT_GT(near, 0.1f);
        // Two percent of the expected gain plus a fixed 0.01, which leaves the cases with gain 0 a
        // margin as well.
        EXPECT_NEAR(at / near, c.gain, 0.01f + 0.02f * c.gain)
            << (c.rolloff == VoiceRolloff::Linear ? "linear " : "inverse ") << c.distance;
    }
}

TEST_F(OpenAlAudioDeviceTest, ReverbSendLeavesATailAfterAClick) {
    ASSERT_TRUE(dev_->HasReverb());
    std::vector<int16_t> click(kRate / 100, 0);  // 10 ms
    // A square wave that changes sign every 20 samples.
    for (size_t i = 0; i < click.size(); ++i) click[i] = (i / 20) % 2 ? 20000 : -20000;
    AudioClip c = Clip("click", click);
    // Measures from 0.1 s on, long after the 10 ms click is over, so whatever is left there comes
    // from the reverb.
    auto tail = [&](float send) {
        VoiceParams p;
        p.reverbSend = send;
        dev_->Start(c, p);
        Mix m = Render(0.6f);
        EXPECT_GT(m.Rms(0, 0.f, 0.01f), 0.1f);  // the click itself
        return m.Rms(0, 0.1f, 0.5f);
    };
    // The dry click goes first: both share one device, and a tail from the wet one could still be
    // ringing in it.
    EXPECT_LT(tail(0.f), 1e-5f);
    EXPECT_GT(tail(1.1f), 1e-3f);
}

TEST_F(OpenAlAudioDeviceTest, PauseAndResumeKeepThePosition) {
    // Two seconds of tone outlast the three quarter-second renders, so the voice cannot end by
    // itself during the test.
    int v = dev_->Start(Clip("tone", Sine(300, 2.f)), {});
    Render(0.25f);
    dev_->Pause(v);
    float at = dev_->Offset(v);
    EXPECT_NEAR(at, 0.25f, 0.03f);
    Mix paused = Render(0.25f);
    EXPECT_LT(paused.Rms(0, 0.05f), 1e-5f);
    // Exactly equal, although a quarter of a second was rendered meanwhile.
    EXPECT_FLOAT_EQ(dev_->Offset(v), at);
    dev_->Resume(v);
    Render(0.25f);
    EXPECT_NEAR(dev_->Offset(v), at + 0.25f, 0.03f);
    dev_->Stop(v);
    EXPECT_FALSE(dev_->Alive(v));
    EXPECT_EQ(dev_->Offset(v), -1.f);
}

TEST_F(OpenAlAudioDeviceTest, OggClipsAreMeasuredAndPlayed) {
    // Puts the assets directory back in its destructor, so a failed ASSERT that leaves the test
    // early restores it too. The cache is cleared because it may hold clips from the temporary
    // directory.
    struct Assets {
        std::string before = Application::AssetsDir();
        ~Assets() {
            Resources::ClearCache();
            Application::SetAssetsDir(before);
        }
    } keep;
    Application::SetAssetsDir(dir_.string());
    std::filesystem::create_directories(dir_ / "Audio");
    ASSERT_TRUE(WriteOgg((dir_ / "Audio" / "hum.ogg").string(), Sine(441, 1.f), kRate));
    std::filesystem::copy_file(dir_ / "Audio" / "hum.ogg", dir_ / "Audio" / "broken.ogg");
    // Twenty bytes are less than one Ogg page header, so the decoder finds no complete page.
    std::filesystem::resize_file(dir_ / "Audio" / "broken.ogg", 20);
    auto clip = Resources::LoadAudioClip("Audio/hum");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 1.f, 0.01f);
    EXPECT_EQ(clip->sampleRate, kRate);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_GT(dev_->Start(*clip, {}), 0);
    EXPECT_NEAR(Render(0.5f).Frequency(0.05f, 0.5f), 441, 5);
    EXPECT_EQ(Resources::LoadAudioClip("Audio/broken"), nullptr);
}

class OpenAlPoolTest : public OpenAlAudioDeviceTest {
protected:
    // Runs before SetUp(), which then opens the device with three voices.
    OpenAlPoolTest() { voices_ = 3; }
};

TEST_F(OpenAlPoolTest, AFullPoolStealsTheOldestOneShotNeverALoop) {
    AudioClip tone = Clip("tone", Sine(300, 2.f));
    AudioClip blip = Clip("blip", Sine(300, 0.05f));
    VoiceParams looping;
    looping.loop = true;
    int loop1 = dev_->Start(tone, looping);
    // This and the next start fill the pool of three, so the one after them has to take a voice
    // away.
    int a = dev_->Start(tone, {});
    int b = dev_->Start(tone, {});
    int c = dev_->Start(tone, {});
    EXPECT_FALSE(dev_->Alive(a));  // the oldest one-shot made room
    EXPECT_TRUE(dev_->Alive(loop1) && dev_->Alive(b) && dev_->Alive(c));
    int loop2 = dev_->Start(tone, looping);
    EXPECT_FALSE(dev_->Alive(b));
    int loop3 = dev_->Start(tone, looping);
    EXPECT_FALSE(dev_->Alive(c));
    EXPECT_EQ(dev_->Start(tone, {}), 0);  // only loops left: nothing is stolen
    EXPECT_TRUE(dev_->Alive(loop1) && dev_->Alive(loop2) && dev_->Alive(loop3));

    // A finished one-shot's source is free again without stealing.
    dev_->Stop(loop3);
    // Uses the place of the stopped loop. The blip lasts 0.05 s, so it is over within the 0.1 s
    // rendered next.
    int done = dev_->Start(blip, {});
    Render(0.1f);
    EXPECT_FALSE(dev_->Alive(done));
    EXPECT_GT(dev_->Start(tone, {}), 0);
    EXPECT_TRUE(dev_->Alive(loop1) && dev_->Alive(loop2));

    AudioClip missing;
    missing.file = (dir_ / "missing.wav").string();
    EXPECT_EQ(dev_->Start(missing, {}), 0);
}

// The engine's sources on the device: the listener object's turn reaches the mix.
class OpenAlSourceTest : public HeadlessWorld {};

TEST_F(OpenAlSourceTest, TheListenerFollowsItsTransform) {
    auto dir = std::filesystem::temp_directory_path() / ("openal-source-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto clip = std::make_shared<AudioClip>();
    clip->path = "Audio/tone";
    clip->file = (dir / "tone.wav").string();
    ASSERT_TRUE(Wav::Write(clip->file, Sine(300, 1.f), kRate));
    clip->length = 1.f;

    auto owned = std::make_unique<OpenAlAudioDevice>();
    ASSERT_TRUE(owned->OpenLoopback());
    // Ownership moves to the audio service on the next line; this pointer is good only while the
    // service keeps that device.
    OpenAlAudioDevice* dev = owned.get();
    AudioService::Get().SetDevice(std::move(owned));

    GameObject* ears = GameObject::Create("ears");
    ears->AddComponent<AudioListener>();
    GameObject* zombie = GameObject::Create("zombie");
    zombie->GetTransform()->SetPosition({300, 0, 0});
    auto* s = zombie->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->spatialBlend = 1.f;
    s->minDistance = 75;
    s->maxDistance = 1000;
    s->reverbZoneMix = 0.f;  // a dry mix: the reverb's tail is heard on both sides
    s->Play();
    // The step comes before the render, since it is the frame that carries the listener's
    // transform to the device.
    auto sides = [&] {
        Step();
        std::vector<float> out(2 * kRate / 10);
        dev->Render(out.data(), kRate / 10);
        Mix m{out};
        return std::pair{m.Rms(0, 0.02f), m.Rms(1, 0.02f)};
    };
    auto [left, right] = sides();
    EXPECT_GT(right, 2 * left);
    // Half a turn about the y axis: the listener now looks along -z, which puts the unmoved source
    // at +x on its left.
    ears->GetTransform()->SetRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
    std::tie(left, right) = sides();
    EXPECT_GT(left, 2 * right);
    s->Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
