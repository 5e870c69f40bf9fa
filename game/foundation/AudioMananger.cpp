/*
 * Plays one-shot sounds, loops and music, each on an AudioSource object made for it. Both
 * SoundPlay forms check the mute switch and go through PlayCounted, which caps the copies per
 * name, starts PlayClipEnd to lower the count and calls PlayClip, whose PlayClipEndDestroy removes
 * the object. Loops bypass that count and have no timer. Music goes through PlayBGMAudioClip into
 * BGMAudioSource, where the volume, pause and stop calls find it.
 */
#include "foundation/AudioMananger.h"

// upward include: a shot sound is counted per current gun type, read from the gun by name.
#include "battle/hero/Gun.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"

using engine::AudioSource;
using engine::GameObject;

namespace {
constexpr float kMusicLevel = 0.5f;  // the music source plays at half the asked volume
constexpr float kReverbZoneMix = 1.1f;
constexpr float kMinDistance = 75.f;
constexpr float kOneShotMaxDistance = 2000.f;
constexpr float kLoopMaxDistance = 1000.f;
constexpr float kPitchMin = 0.78f;
constexpr float kPitchMax = 1.11f;

bool SoundsMuted() { return SaveData::Instance()->AudioMute; }
}  // namespace

AudioMananger* AudioMananger::GetAudioMananger() {
    if (!Instance) Instance = GameObject::Create("AudioMananger")->AddComponent<AudioMananger>();
    return Instance.Get();
}

void AudioMananger::Start() {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    // Only the manager held in Instance stays; another copy destroys its own object. Instance
    // therefore has to be set before Start runs.
    if (Instance.Get() != this) engine::Destroy(GetGameObject());
}

void AudioMananger::SoundPlay(DBMusic type, float volume, GameObject* Parent, float pitch) {
    if (SoundsMuted()) return;
    const std::string name = EnumName(type);
    PlayCounted(name, nullptr, volume, Parent, pitch);
}

void AudioMananger::SoundPlay(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                              GameObject* parent, float pitch) {
    if (SoundsMuted() || !clip) return;
    PlayCounted(EnumName(Gun::Instance()->weaponType), clip, volume, parent, pitch);
}

// A null clip is loaded by the name.
void AudioMananger::PlayCounted(const std::string& name, const std::shared_ptr<engine::AudioClip>& given,
                                float volume, GameObject* parent, float pitch) {
    // The entry starts at 1, and the first play raises it to 2. With ten copies sounding it stands
    // at 11, which is over MaxAudioCount, so the eleventh play is dropped.
    auto it = AudioDictionary.find(name);
    if (it == AudioDictionary.end())
        it = AudioDictionary.emplace(name, 1).first;
    else if (it->second > MaxAudioCount)
        return;
    auto clip = given ? given : GetResAudioClip(name);
    if (!clip) return;
    StartRoutine(PlayClipEnd(clip->length, name));
    PlayClip(clip, volume, parent, name, pitch);
    it->second += 1;
}

void AudioMananger::PalyerEmenySoundPlay(DBMusic type, float volume, GameObject* Parent) {
    if (SoundsMuted()) return;
    SoundPlay(type, volume, Parent, engine::Random::RangeFloat(kPitchMin, kPitchMax));
}

// Counted in real time, so that clicks on pages at time scale 0 end too.
engine::Routine AudioMananger::PlayClipEnd(float length, std::string name) {
    // The name is a by-value parameter because the caller's string may be gone when the routine
    // resumes.
    co_await engine::WaitRealtime(length);
    auto it = AudioDictionary.find(name);
    if (it == AudioDictionary.end()) co_return;
    if (--it->second <= 0) AudioDictionary.erase(it);
}

engine::Routine AudioMananger::PlayClipEndDestroy(float length, engine::Ref<GameObject> go) {
    co_await engine::WaitRealtime(length);
    // The object may have gone earlier, with its parent or through SoundStop; the Ref is then
    // empty.
    if (go) engine::Destroy(go.Get());
}

void AudioMananger::PlayClip(const std::shared_ptr<engine::AudioClip>& audioClip, float volume,
                             GameObject* parent, const std::string& name, float pitch) {
    if (!audioClip) return;
    GameObject* go = GameObject::Create(name.empty() ? "SoundClip" : name, parent ? parent : GetGameObject());
    auto* source = go->AddComponent<AudioSource>();
    source->spatialBlend = parent ? 1.f : 0.f;
    source->reverbZoneMix = kReverbZoneMix;
    StartRoutine(PlayClipEndDestroy(audioClip->length, go));
    // Sounds with a varied pitch, as from PalyerEmenySoundPlay, fade linearly with distance; at
    // pitch 1 the source keeps its default rolloff.
    if (pitch != 1.f) source->rolloffMode = engine::RolloffMode::Linear;
    source->pitch = pitch;
    source->volume = volume;
    source->clip = audioClip;
    source->minDistance = kMinDistance;
    source->maxDistance = kOneShotMaxDistance;
    go->GetTransform()->SetLocalPosition(glm::vec3(0.f));
    source->Play();
    LastAudioSource = source;
}

// No routine removes the object, so it lasts until it or its Parent is destroyed. Callers must
// expect null, both when muted and when the type has no clip.
AudioSource* AudioMananger::PlayLoopAudio(DBMusic type, GameObject* Parent, const std::string&,
                                          float volume) {
    if (SoundsMuted()) return nullptr;
    auto clip = ResourceMananger::GetAudioClip(type);
    if (!clip) {
        engine::Log::Error(EnumName(type) + "     暂无此音效");
        return nullptr;
    }
    GameObject* go = GameObject::Create(EnumName(type), Parent);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.f;
    source->reverbZoneMix = kReverbZoneMix;
    source->loop = true;
    source->minDistance = kMinDistance;
    source->maxDistance = kLoopMaxDistance;
    source->pitch = engine::Random::RangeFloat(kPitchMin, kPitchMax);
    go->GetTransform()->SetLocalPosition(glm::vec3(0.f));
    return source;
}

// Swaps clip and object name on an existing loop; volume, pitch and looping stay, and nothing here
// starts the source.
void AudioMananger::CutLoopAudio(DBMusic type, AudioSource* audio) {
    if (!audio) return;
    audio->GetGameObject()->SetName(EnumName(type));
    audio->clip = ResourceMananger::GetAudioClip(type);
}

// The level comes from the BGMMute switch, not from the argument. Muted music still runs, at
// volume 0, so BGMSetVolume can bring it up without a restart. An empty name just stops the music.
void AudioMananger::BGMPlay(const std::string& bgmname, float) {
    BGMStop();
    if (bgmname.empty()) return;
    if (auto clip = GetResAudioClip(bgmname))
        PlayLoopBGMAudioClip(clip, SaveData::Instance()->BGMMute ? 0.f : 1.f, "");
}

void AudioMananger::BGMStop() {
    if (AudioSource* s = BGMAudioSource.Get()) engine::Destroy(s->GetGameObject());
    // The object is destroyed only at the end of the frame, so clearing the Ref keeps later calls
    // off the old source.
    BGMAudioSource.Reset();
}

void AudioMananger::BGMSetVolume(float volume) {
    // An asked 0.6 becomes 0.3 on the source.
    if (AudioSource* s = BGMAudioSource.Get()) s->volume = volume * kMusicLevel;
}
void AudioMananger::BGMPause() {
    if (AudioSource* s = BGMAudioSource.Get()) s->Pause();
}
void AudioMananger::BGMReplay() {
    if (AudioSource* s = BGMAudioSource.Get()) s->UnPause();
}

void AudioMananger::PlayLoopBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                         const std::string& name) {
    PlayBGMAudioClip(clip, volume, false, name.empty() ? "LoopSound" : name);
}
// Loops like the form above; the two differ only in the default object name.
void AudioMananger::PlayOnceBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                         const std::string& name) {
    PlayBGMAudioClip(clip, volume, false, name.empty() ? "BGMSound" : name);
}

// Overwrites BGMAudioSource without stopping what it held. A caller has to run BGMStop first, as
// BGMPlay does, or two tracks sound and the older one is out of reach of the BGM calls.
void AudioMananger::PlayBGMAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool,
                                     const std::string& name) {
    if (!clip) return;
    GameObject* go = GameObject::Create(name, GetGameObject());
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume * kMusicLevel;
    source->loop = true;  // music always loops
    source->pitch = 1.f;
    source->Play();
    BGMAudioSource = source;
}

// Whatever the name, the one-shot started last is paused.
void AudioMananger::SoundPause(const std::string&) {
    if (AudioSource* s = LastAudioSource.Get()) s->Pause();
}

// Reaches music and loops too. The removal timers count real time and go on, so a paused one-shot
// still disappears after its clip length.
void AudioMananger::SoundAllPause() {
    for (AudioSource* s : AudioSource::All()) s->Pause();
}

// Looks only under the manager, so a sound placed under a parent of its own is not found. The
// count falls later, when PlayClipEnd has finished waiting.
void AudioMananger::SoundStop(const std::string& audioname) {
    if (engine::Transform* child = GetTransform()->Find(audioname)) engine::Destroy(child->GetGameObject());
}

std::shared_ptr<engine::AudioClip> AudioMananger::GetResAudioClip(const std::string& aduioname) {
    auto value = EnumFromText<DBMusic>(aduioname);
    // Text that matches no DBMusic name is looked up as value 0.
    return ResourceMananger::GetAudioClip(value.value_or(static_cast<DBMusic>(0)));
}

std::shared_ptr<engine::AudioClip> AudioMananger::GetAudioClip(const std::string& aduioname, eResType type) {
    return type == eResType::CLIP ? GetResAudioClip(aduioname) : nullptr;
}

engine::Routine AudioMananger::GetAbAudioClip(std::string) { co_await engine::NextFrame(); }
