// AudioMananger: the one sound manager of the program. One-shot sounds named by DBMusic play on
// short-lived objects of their own (positional under a parent, flat under the manager), at most
// 10 copies of a name at once; zombies get looping positional sources; one background-music
// source runs at half volume. The save record's switches mute sounds and music.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/DBMusic.h"

namespace engine {
class AudioSource;
class GameObject;
struct AudioClip;
}  // namespace engine

class AudioMananger : public engine::Component {
public:
    enum class eResType { AB = 0, CLIP = 1 };

    static inline engine::Ref<AudioMananger> Instance;
    // The registered manager, made on an object "AudioMananger" when there is none.
    static AudioMananger* GetAudioMananger();

    // Per name played: one more than the copies sounding now.
    std::map<std::string, int> AudioDictionary;
    static constexpr int MaxAudioCount = 10;
    static constexpr const char* ResourcePath = "Audio/";
    engine::Ref<engine::AudioSource> BGMAudioSource;
    engine::Ref<engine::AudioSource> LastAudioSource;

    void SoundPlay(DBMusic type, float volume = 1.f, engine::GameObject* Parent = nullptr, float pitch = 1.f);
    // A gun's shot: the given clip, counted and capped under the current gun's type name.
    void SoundPlay(const std::shared_ptr<engine::AudioClip>& clip, float volume, engine::GameObject* parent,
                   float pitch);
    // Zombie sounds: each copy with its own pitch.
    void PalyerEmenySoundPlay(DBMusic type, float volume = 1.f, engine::GameObject* Parent = nullptr);
    void PlayClip(const std::shared_ptr<engine::AudioClip>& audioClip, float volume,
                  engine::GameObject* parent, const std::string& name, float pitch);
    // A looping positional source under `Parent`, not yet playing; none while sounds are muted.
    engine::AudioSource* PlayLoopAudio(DBMusic type, engine::GameObject* Parent, const std::string& name,
                                       float volume);
    void CutLoopAudio(DBMusic type, engine::AudioSource* audio);

    void BGMPlay(const std::string& bgmname, float volume = 1.f);
    void BGMStop();
    // 1 is the level the music starts at (half the clip's volume), 0 silence.
    void BGMSetVolume(float volume);
    void BGMPause();
    void BGMReplay();
    void PlayBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool isloop,
                          const std::string& name);
    void PlayLoopBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                              const std::string& name);
    void PlayOnceBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                              const std::string& name);

    void SoundPause(const std::string& audioname);
    void SoundAllPause();
    void SoundStop(const std::string& audioname);

    std::shared_ptr<engine::AudioClip> GetResAudioClip(const std::string& aduioname);
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& aduioname, eResType type);
    engine::Routine GetAbAudioClip(std::string aduioname);

protected:
    void Start() override;

private:
    // Steps shared by both one-shot forms, after the mute check.
    void PlayCounted(const std::string& name, const std::shared_ptr<engine::AudioClip>& clip, float volume,
                     engine::GameObject* parent, float pitch);
    engine::Routine PlayClipEnd(float length, std::string name);
    engine::Routine PlayClipEndDestroy(float length, engine::Ref<engine::GameObject> go);
};
