// AudioSource: plays a clip from the resource store, flat or positional (spatial blend 0..1) with
// a linear or logarithmic roll-off between its minimum and maximum distance from the listener.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace engine {

enum class RolloffMode { Logarithmic, Linear };
class AudioService;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;  // clip time and one-shot length follow it
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float spatialBlend = 0.f;  // 0 flat, 1 fully positional; between, placed with a blended fade
    float minDistance = 1.f;
    float maxDistance = 500.f;
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float reverbZoneMix = 1.f;  // 0..1.1, the send into the reverb

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `c` once beside the main clip, at `volumeScale` of the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.f);
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    float Time() const { return time_; }
    float ClipLength() const { return clip ? clip->length : 0.f; }

    // Every source of the loaded scenes, inactive ones included.
    static std::vector<AudioSource*> All();

    // Advances playback by `dt` real seconds and hands the device the current volume and pan.
    void Tick(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioService;
    // Everything a voice's parameters are computed from, compared as bytes (so that -0 and NaN
    // count as changes): a voice whose inputs match the last ones handed to the device is skipped.
    struct Inputs {
        uint64_t sourceVersion;
        uint64_t listenerVersion;
        uint32_t listenerId;
        uint32_t listenerGen;
        float volume, pitch, spatialBlend, minDistance, maxDistance, reverbZoneMix;
        float listenerVolume, scale;
        uint32_t mute, looping, rolloff, unused;
    };
    struct OneShot {
        int voice;
        float left;  // seconds
        float scale;
        Inputs applied;
    };
    // With the service handed in, its step does not look itself up for every source.
    void Tick(AudioService& a, float dt);
    VoiceParams Params(const AudioService& a, float scale, bool looping) const;
    Inputs InputsFor(const AudioService& a, float scale, bool looping) const;
    void Apply(AudioService& a, int voice, float scale, bool looping, Inputs& applied);

    int voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.f;
    Inputs applied_{};  // the main voice's
    std::vector<OneShot> oneShots_;
};

class AudioListener : public Component {
public:
    // The volume of everything heard.
    static float volume;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
