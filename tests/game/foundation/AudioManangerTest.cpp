/*
 * Plays sounds through the audio manager in a headless world and checks what it leaves behind. The
 * set-up writes two short silent clips to the assets folder, so real loading and real clip lengths
 * are used. Each one-shot becomes a child object named after its sound, under the manager or under
 * a given parent, so the tests count children by name. AudioDictionary keeps the manager's own
 * count per name, which sets the cap and goes down as copies end. The mute flags in the save are
 * read at the time of each call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "battle/hero/Gun.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Wav.h"
#include "engine/resources/Resources.h"
#include "foundation/AudioMananger.h"
#include "game/foundation/MediumFixture.h"

namespace {
// A silent mono 16-bit PCM file of `seconds`.
void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 8000;
    engine::Wav::Write(file.string(), std::vector<int16_t>(static_cast<size_t>(rate * seconds), 0), rate);
}
}  // namespace

class AudioManangerTest : public MediumFixture {
protected:
    void SetUp() override {
        MediumFixture::SetUp();
        // Clears clips cached by earlier tests, so the loads below find the files written here.
        engine::Resources::ClearCache();
        std::filesystem::create_directories(AssetsPath() / "Audio");
        WriteWav(AssetsPath() / "Audio/Click.wav", 1.f);
        WriteWav(AssetsPath() / "Audio/SelectBgm.wav", 2.f);
        audio = AudioMananger::GetAudioMananger();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        MediumFixture::TearDown();
    }
    // Looks at the manager's direct children only; sounds placed under a parent are not counted.
    int Copies(const std::string& name) const {
        int n = 0;
        for (auto* c : audio->GetTransform()->Children()) n += c->GetGameObject()->Name() == name;
        return n;
    }
    AudioMananger* audio = nullptr;
};

TEST_F(AudioManangerTest, AtMostTenCopiesOfANameSoundAtOnce) {
    for (int i = 0; i < 11; ++i) audio->SoundPlay(DBMusic::Click);
    EXPECT_EQ(Copies("Click"), 10);
    EXPECT_EQ(audio->AudioDictionary["Click"], 11);
    // The eleventh call raised the count to 11 without a copy, and this twelfth one leaves it
    // there. The ten copies that end later each take one off, which gives the 1 checked below.
    audio->SoundPlay(DBMusic::Click);
    EXPECT_EQ(Copies("Click"), 10) << "refused while ten sound";
    // A click on a page at time scale 0 still ends after the clip's real length.
    engine::Time::SetTimeScale(0);
    // The clip lasts 1 s, or 60 frames; two more let the copy end and be removed.
    Step(62);
    EXPECT_EQ(Copies("Click"), 0);
    EXPECT_EQ(audio->AudioDictionary["Click"], 1);
    audio->SoundPlay(DBMusic::Click);
    EXPECT_EQ(Copies("Click"), 1);

    audio->SoundPlay(DBMusic::One);  // no clip: plays nothing
    EXPECT_EQ(Copies("One"), 0);
}

TEST_F(AudioManangerTest, OneShotsAreFlatUnderTheManagerOrPositionalUnderAParent) {
    auto* zombie = engine::GameObject::Create("Zombie");
    audio->SoundPlay(DBMusic::Click);
    audio->PalyerEmenySoundPlay(DBMusic::Click, 1.f, zombie);
    audio->PalyerEmenySoundPlay(DBMusic::Click, 1.f, zombie);
    auto* flat = audio->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::AudioSource>();
    EXPECT_EQ(flat->spatialBlend, 0.f);
    EXPECT_TRUE(flat->IsPlaying());
    ASSERT_EQ(zombie->GetTransform()->ChildCount(), 2);
    auto* a = zombie->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::AudioSource>();
    auto* b = zombie->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<engine::AudioSource>();
    EXPECT_EQ(a->spatialBlend, 1.f);
    for (auto* s : {a, b}) {
        // The two shots use the same clip and asked-for pitch, yet each gets its own random pitch
        // within this range.
        EXPECT_GE(s->pitch, 0.78f);
        EXPECT_LE(s->pitch, 1.11f);
    }
    EXPECT_NE(a->pitch, b->pitch);
    EXPECT_EQ(audio->LastAudioSource.Get(), b);
    audio->SoundStop("NoSuchChild");
    EXPECT_EQ(Copies("Click"), 1);
}

TEST_F(AudioManangerTest, MuteSwitches) {
    Save().AudioMute = true;
    audio->SoundPlay(DBMusic::Click);
    // Mute is tested before counting. A refused sound that was counted would use up the cap, as no
    // copy would end to lower it.
    EXPECT_TRUE(audio->AudioDictionary.empty());
    EXPECT_EQ(audio->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(audio->PlayLoopAudio(DBMusic::Click, engine::GameObject::Create("Z"), "", 1.f), nullptr);
    Save().AudioMute = false;
    auto* loop = audio->PlayLoopAudio(DBMusic::Click, engine::GameObject::Create("Z2"), "", 0.7f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    EXPECT_FALSE(loop->IsPlaying()) << "the zombie starts it";

    Save().BGMMute = true;
    audio->BGMPlay("SelectBgm");
    ASSERT_TRUE(audio->BGMAudioSource);
    EXPECT_EQ(audio->BGMAudioSource->volume, 0.f) << "muted music runs at volume 0";
    EXPECT_TRUE(audio->BGMAudioSource->IsPlaying());
    // The argument is not the final volume: 1 gives 0.5. Since muted music keeps running, unmuting
    // needs only the volume and no new start.
    audio->BGMSetVolume(1.f);  // the settings screen unmutes
    EXPECT_EQ(audio->BGMAudioSource->volume, 0.5f) << "back to the level the music starts at";
    Save().BGMMute = false;
    audio->BGMPlay("SelectBgm");
    // The replaced music object is freed on the next step; before that both could be counted.
    Step();
    EXPECT_EQ(audio->BGMAudioSource->volume, 0.5f);
    EXPECT_EQ(Copies("LoopSound"), 1) << "the old music object is gone";
    audio->BGMPlay("NoSuchMusic");
    EXPECT_FALSE(audio->BGMAudioSource);
}

// A gun's shot clip is counted and capped under the current gun's type, not under the clip.
TEST_F(AudioManangerTest, GunShotsAreCountedUnderTheCurrentGunsType) {
    auto clip = engine::Resources::LoadAudioClip("Audio/Click");
    ASSERT_TRUE(clip);
    Gun::Instance()->weaponType = WeaponType::AK47;
    // The same overrun as with Click: eleven calls give ten copies, here all named after the gun.
    for (int i = 0; i < 11; ++i) audio->SoundPlay(clip, 1.f, nullptr, 1.f);
    EXPECT_EQ(Copies("AK47"), 10);
    EXPECT_EQ(audio->AudioDictionary.count("Click"), 0u);
    Gun::Instance()->weaponType = WeaponType::M134;
    audio->SoundPlay(clip, 1.f, nullptr, 1.f);
    EXPECT_EQ(Copies("M134"), 1) << "another gun has its own cap";
    Save().AudioMute = true;
    audio->SoundPlay(clip, 1.f, nullptr, 1.f);
    EXPECT_EQ(Copies("M134"), 1);
}
