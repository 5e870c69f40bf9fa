// Audio devices: where the sources' voices sound. The SDL_mixer device plays them; the silent
// device, used headless, plays nothing and records what it was asked to do.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

struct VoiceParams {
    float volume = 1.f;  // 0..1, after distance and listener
    float pan = 0.f;     // -1 left .. +1 right
    float pitch = 1.f;
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a voice; 0 when it cannot be played.
    virtual int Start(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual std::string Name() const = 0;
};

class SilentAudioDevice : public AudioDevice {
public:
    enum class Action { Start, Pause, Resume, Stop };
    struct Record {
        Action action;
        int voice;
        std::string clip;  // the clip's resource path
        VoiceParams params;
    };
    int Start(const AudioClip& clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    std::string Name() const override { return "silent"; }

    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Voices started and not stopped, with their latest parameters.
    const std::unordered_map<int, Record>& Voices() const { return voices_; }

private:
    std::vector<Record> records_;
    std::unordered_map<int, Record> voices_;
    int next_ = 1;
};

// Opens SDL_mixer; where no sound device exists it falls back to SDL's dummy audio driver. Pitch is
// not supported by the mixer and is ignored.
class MixerAudioDevice : public AudioDevice {
public:
    ~MixerAudioDevice() override;
    // False when even the dummy driver cannot be opened.
    bool Open();
    int Start(const AudioClip& clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    std::string Name() const override { return "mixer:" + driver_; }

private:
    int Channel(int voice) const;
    bool open_ = false;
    std::string driver_;
    std::unordered_map<std::string, void*> chunks_;  // Mix_Chunk by file
    std::vector<int> channelVoice_;
    int next_ = 1;
};

}  // namespace engine
