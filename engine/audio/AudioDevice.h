// Audio devices: where the sources' voices sound. The OpenAL device plays them (OpenAlAudioDevice.h);
// the silent device, used headless, plays nothing and records what it was asked to do.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

// How a positional voice fades with distance.
enum class VoiceRolloff { None, Inverse, Linear };

struct VoiceParams {
    float volume = 1.f;  // 0..1, after distance and listener
    float pan = 0.f;     // -1 left .. +1 right
    float pitch = 1.f;
    bool loop = false;
    // For a device that places voices itself: the gain before distance, and where the voice is.
    float gain = 1.f;         // 0..1
    bool positional = false;  // false: at the listener, no distance
    glm::vec3 position{0.f};  // world units
    float minDistance = 1.f;
    float maxDistance = 500.f;
    VoiceRolloff rolloff = VoiceRolloff::Inverse;
    float reverbSend = 0.f;  // 0..1.1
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
    // Where the one listener is, once a frame.
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {}
    virtual std::string Name() const = 0;
};

class SilentAudioDevice : public AudioDevice {
public:
    enum class Action { Start, Pause, Resume, Stop };
    struct Record {
        Action action;
        int voice;
        std::string_view clip;  // the clip's resource path, kept by the device for its lifetime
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
    // Voices started and not stopped, with their latest parameters, in the order they started.
    const std::vector<std::pair<int, Record>>& Voices() const { return voices_; }

private:
    std::vector<std::pair<int, Record>>::iterator FindVoice(int voice);
    std::string_view ClipPath(const std::string& path);

    // Each path is stored once, so a sound played again allocates nothing once the log and the
    // voice list have grown to their working size.
    std::unordered_set<std::string> clipPaths_;
    std::vector<Record> records_;
    std::vector<std::pair<int, Record>> voices_;  // ascending voice number
    int next_ = 1;
};

}  // namespace engine
