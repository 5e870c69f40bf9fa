// Sources and listener: what the silent device records, distance roll-off, one-shots.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <tuple>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/HeadlessWorld.h"

using namespace engine;
using Action = SilentAudioDevice::Action;

namespace {

// Plays clips through AudioSource components in a headless world and reads back what reached the
// recording device. A test builds sources on game objects, steps whole frames, sixty to a second,
// then looks at two views of the recorder: Records() is a log that keeps entries of ended voices,
// Voices() holds the living ones with their current parameters. Voices are found by position, so
// the tests depend on how many are alive and on the order they were started in.
std::shared_ptr<AudioClip> Clip(const std::string& path, float length) {
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    c->length = length;
    return c;
}

class AudioSourceTest : public HeadlessWorld {
protected:
    AudioSource* Source(const std::string& name, const glm::vec3& at = {0, 0, 0}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<AudioSource>();
    }
    // Dereferences the recorder unchecked, so it needs the silent device to be installed. The
    // first test asserts that before its first call.
    SilentAudioDevice& Rec() { return *AudioService::Get().Recorder(); }
};

TEST_F(AudioSourceTest, SilentDeviceRecordsPlayPauseAndTheEndOfAClip) {
    ASSERT_NE(AudioService::Get().Recorder(), nullptr);  // headless: no sound device needed
    AudioSource* s = Source("click");
    s->clip = Clip("Audio/Click", 0.5f);
    s->volume = 0.8f;
    EXPECT_FLOAT_EQ(s->ClipLength(), 0.5f);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(Rec().Records().size(), 1u);
    EXPECT_EQ(Rec().Records()[0].action, Action::Start);
    EXPECT_EQ(Rec().Records()[0].clip, "Audio/Click");
    EXPECT_FLOAT_EQ(Rec().Voices().begin()->second.params.volume, 0.8f);
    // Twelve frames are 0.2 s of the 0.5 s clip, the time expected again after the pause.
    Step(12);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    Step(60);  // paused time does not count
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2f, 0.02f);
    // Another 20 frames bring the clip to about 0.53 s, past its 0.5 s, so it ends without a call
    // to Stop().
    Step(20);
    EXPECT_FALSE(s->IsPlaying());
    std::vector<Action> actions;
    for (auto& r : Rec().Records()) actions.push_back(r.action);
    // The natural end is logged as a Stop too, and resuming is an entry of its own and not a
    // second Start.
    EXPECT_EQ(actions, (std::vector<Action>{Action::Start, Action::Pause, Action::Resume, Action::Stop}));
    EXPECT_TRUE(Rec().Voices().empty());

    // A looping source goes on; deactivating its object stops it.
    s->loop = true;
    s->Play();
    // One second is twice the clip's length, so only the loop flag can keep the source playing.
    Step(60);
    EXPECT_TRUE(s->IsPlaying());
    s->GetGameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Rec().Records().back().action, Action::Stop);
    EXPECT_EQ(AudioSource::All().size(), 1u);  // inactive sources are listed too
    s->Play();                                 // an inactive source plays nothing
    EXPECT_TRUE(Rec().Voices().empty());
}

TEST_F(AudioSourceTest, DistanceRolloffBlendAndPan) {
    // The listener stays at the origin looking along +z, so a case's z is its distance and +x lies
    // to the right.
    GameObject::Create("ears")->AddComponent<AudioListener>();
    struct Case {
        RolloffMode mode;
        float blend;
        glm::vec3 at;
        // Linear fades from minDistance to maxDistance: at 537.5 it gives 1 - (537.5 - 75) / (1000
        // - 75) = 0.5. Logarithmic gives 75 / distance, and past the maximum it stays at 75 / 1000
        // = 0.075. A blend mixes that fade with a flat 1, so half a blend of a silent sound leaves
        // 0.5.
        float gain;
    } cases[] = {
        {RolloffMode::Logarithmic, 1.f, {0, 0, 150}, 0.5f},     // min 75 / 150
        {RolloffMode::Logarithmic, 1.f, {0, 0, 50}, 1.f},       // inside the minimum
        {RolloffMode::Logarithmic, 1.f, {0, 0, 5000}, 0.075f},  // held at the maximum
        {RolloffMode::Linear, 1.f, {0, 0, 537.5f}, 0.5f},
        {RolloffMode::Linear, 1.f, {0, 0, 2000}, 0.f},
        {RolloffMode::Linear, 0.5f, {0, 0, 2000}, 0.5f},
        {RolloffMode::Linear, 0.f, {0, 0, 2000}, 1.f},  // flat
    };
    for (const auto& c : cases) {
        AudioSource* s = Source("zombie", c.at);
        s->clip = Clip("Audio/run_a", 3.f);
        s->rolloffMode = c.mode;
        s->spatialBlend = c.blend;
        s->minDistance = 75;
        s->maxDistance = 1000;
        s->Play();
        float gain, pan;
        AudioService::Get().Spatialize(*s, gain, pan);
        EXPECT_NEAR(gain, c.gain, 1e-3f) << static_cast<int>(c.mode) << " " << c.blend << " " << c.at.z;
        // Stopping every case's voice leaves the list empty, so begin() after the loop is the
        // voice of the source on the right.
        s->Stop();
    }
    AudioSource* right = Source("right", {100, 0, 0});
    right->clip = Clip("Audio/run_a", 3.f);
    right->spatialBlend = 1.f;
    right->Play();
    EXPECT_GT(Rec().Voices().begin()->second.params.pan, 0.9f);
}

// A device that places sounds itself must not fade them twice. At full blend the gain is the bare
// volume and the mode is passed on for the device to apply. At a partial blend the fade is already
// in the gain, 0.8 * (0.5 * 1 + 0.5 * 0) = 0.4, so the roll-off is None although the voice is
// still positional. At blend 0 the voice is not positional at all.
TEST_F(AudioSourceTest, WhatAPlacingDeviceIsGiven) {
    GameObject::Create("ears")->AddComponent<AudioListener>();
    struct Case {
        float blend;
        RolloffMode mode;
        bool positional;
        VoiceRolloff rolloff;
        float gain;  // before the device's own fade
    } cases[] = {
        {1.f, RolloffMode::Linear, true, VoiceRolloff::Linear, 0.8f},
        {1.f, RolloffMode::Logarithmic, true, VoiceRolloff::Inverse, 0.8f},
        {0.f, RolloffMode::Linear, false, VoiceRolloff::None, 0.8f},
        {0.5f, RolloffMode::Linear, true, VoiceRolloff::None, 0.4f},  // half of the silent fade at 2000
    };
    for (const auto& c : cases) {
        AudioSource* s = Source("zombie", {0, 0, 2000});
        s->clip = Clip("Audio/run_a", 3.f);
        s->volume = 0.8f;
        s->spatialBlend = c.blend;
        s->rolloffMode = c.mode;
        s->minDistance = 75;
        s->maxDistance = 2000;
        s->reverbZoneMix = 1.1f;
        s->Play();
        // Refers into the living voice, so every check on it has to come before Stop() ends that
        // voice.
        const VoiceParams& p = Rec().Voices().begin()->second.params;
        EXPECT_EQ(p.positional, c.positional) << c.blend;
        EXPECT_EQ(p.rolloff, c.rolloff) << c.blend;
        EXPECT_NEAR(p.gain, c.gain, 1e-4f) << c.blend;
        EXPECT_EQ(p.position, glm::vec3(0, 0, 2000));
        EXPECT_FLOAT_EQ(p.minDistance, 75);
        EXPECT_FLOAT_EQ(p.maxDistance, 2000);
        // A send above 1 has to arrive unclamped.
        EXPECT_FLOAT_EQ(p.reverbSend, 1.1f);
        s->Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsEndByThemselves) {
    AudioSource* s = Source("steps");
    // The volume argument belongs to this one shot. The source's own clip stays unset, which is
    // why IsPlaying() remains false while a voice sounds.
    s->PlayOneShot(Clip("Audio/step", 0.25f), 0.5f);
    EXPECT_FALSE(s->IsPlaying());
    ASSERT_EQ(Rec().Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Rec().Voices().begin()->second.params.volume, 0.5f);
    // Twenty frames are a third of a second, more than the clip's 0.25 s.
    Step(20);
    EXPECT_TRUE(Rec().Voices().empty());
    // The clip itself is gone; the log still names it.
    ASSERT_EQ(Rec().Records().size(), 2u);
    EXPECT_EQ(Rec().Records()[0].clip, "Audio/step");
    EXPECT_EQ(Rec().Records()[1].action, Action::Stop);
    EXPECT_EQ(Rec().Records()[1].clip, "Audio/step");
}

// A playing voice (a loop and a one-shot) is handed what a voice started now would get, after
// each change of anything its parameters come from, the listener's parent's move included.
TEST_F(AudioSourceTest, PlayingVoicesFollowEveryChangeOfTheirInputs) {
    GameObject* head = GameObject::Create("head");
    GameObject* ears = GameObject::Create("ears");
    // The listener hangs below another object, so moving only the head changes its world position
    // while its local one stays the same.
    ears->GetTransform()->SetParent(head->GetTransform());
    ears->AddComponent<AudioListener>();
    AudioSource* s = Source("zombie", {120, 0, 300});
    s->clip = Clip("Audio/run_a", 3.f);
    s->loop = true;
    s->spatialBlend = 0.7f;
    s->minDistance = 75;
    s->maxDistance = 1000;
    AudioSource* shots = Source("shots", {-80, 0, 200});
    shots->spatialBlend = 1.f;
    // Filled in by the "another listener" change and used by "no listener", so those two entries
    // must keep their order.
    GameObject* ears2 = nullptr;
    // Returns a copy, since the voice it is read from is replaced at each restart. Index 0 is the
    // loop and 1 the shot, which holds only while the loop is started first.
    auto params = [&](int nth) { return std::next(Rec().Voices().begin(), nth)->second.params; };
    // Compares exactly, without a tolerance: an update of a playing voice has to reach the very
    // numbers a fresh start computes.
    auto same = [](const VoiceParams& a, const VoiceParams& b) {
        return std::tie(a.volume, a.pan, a.pitch, a.loop, a.gain, a.positional, a.minDistance, a.maxDistance,
                        a.rolloff, a.reverbSend) == std::tie(b.volume, b.pan, b.pitch, b.loop, b.gain,
                                                             b.positional, b.minDistance, b.maxDistance,
                                                             b.rolloff, b.reverbSend) &&
               a.position == b.position;
    };
    // The changes add up and are not undone between entries, so each one starts from the state
    // left by those before it. A new entry must alter at least one voice in that state.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"source moved",
         [&] {
             s->GetTransform()->SetPosition({300, 0, 40});
         }},
        {"listener's parent moved",
         [&] {
             head->GetTransform()->SetPosition({0, 0, 250});
         }},
        {"listener's parent turned",
         [&] {
             head->GetTransform()->SetEulerAngles({0, 90, 0});
         }},
        {"volume", [&] { s->volume = shots->volume = 0.3f; }},
        {"listener volume", [&] { AudioListener::volume = 0.5f; }},
        {"muted", [&] { s->mute = shots->mute = true; }},
        {"unmuted", [&] { s->mute = shots->mute = false; }},
        {"pitch", [&] { s->pitch = shots->pitch = 1.5f; }},
        {"blend", [&] { s->spatialBlend = shots->spatialBlend = 0.25f; }},
        {"distances",
         [&] { s->minDistance = shots->minDistance = 10, s->maxDistance = shots->maxDistance = 200; }},
        {"roll-off", [&] { s->rolloffMode = shots->rolloffMode = RolloffMode::Linear; }},
        {"reverb", [&] { s->reverbZoneMix = shots->reverbZoneMix = 0.2f; }},
        {"another listener",
         [&] {
             ears->SetActive(false);
             ears2 = GameObject::Create("ears2");
             ears2->GetTransform()->SetPosition({500, 0, 0});
             ears2->AddComponent<AudioListener>();
         }},
        {"no listener", [&] { ears2->SetActive(false); }},
    };
    s->Play();
    // A hundred seconds outlast the few frames of the whole table, so the shot cannot end by
    // itself and shift the indices.
    shots->PlayOneShot(Clip("Audio/shot", 100.f));
    Step(2);
    for (const auto& [what, change] : changes) {
        const VoiceParams loopBefore = params(0), shotBefore = params(1);
        change();
        Step(1);
        const VoiceParams loopNow = params(0), shotNow = params(1);
        // Proves that the change reached a playing voice at all; otherwise the comparison after
        // the restart could pass with nothing having happened. One changed voice is enough, as
        // "source moved" touches just the loop.
        EXPECT_FALSE(same(loopNow, loopBefore) && same(shotNow, shotBefore)) << what;
        // Restarted, each voice gets its parameters afresh.
        s->Play();
        shots->Stop();
        shots->PlayOneShot(Clip("Audio/shot", 100.f));
        EXPECT_TRUE(same(params(0), loopNow)) << what;
        EXPECT_TRUE(same(params(1), shotNow)) << what;
    }
    // This volume is static and not part of an object in the world, so it is put back by hand for
    // the tests that follow.
    AudioListener::volume = 1.f;
}

}  // namespace
