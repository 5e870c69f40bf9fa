// The OpenAL device: each voice is an OpenAL source from a bounded pool, placed in the world
// (centimetres) around a listener, with pitch, per-source distance model and a send into one
// reverb slot. Clips are decoded once per file (WAV through SDL, OGG through stb_vorbis).
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace engine {

class OpenAlAudioDevice : public AudioDevice {
public:
    static constexpr int kDefaultVoices = 64;
    static constexpr int kLoopbackRate = 44100;

    explicit OpenAlAudioDevice(int voices = kDefaultVoices);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    // The system's default output; false (and nothing open) when there is none.
    bool Open();
    // A device that plays nowhere: Render() pulls the mix, stereo float at `rate`.
    bool OpenLoopback(int rate = kLoopbackRate);
    // Mixes `frames` frames into `out` (interleaved left, right); loopback only.
    void Render(float* out, int frames);

    int Start(const AudioClip& clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    std::string Name() const override { return "openal:" + name_; }

    // Whether `voice` still owns a source (not stopped, stolen or finished).
    bool Alive(int voice) const;
    // Playback position of `voice` in seconds of its clip; -1 when it is gone.
    float Offset(int voice) const;
    bool HasReverb() const { return slot_ != 0; }

private:
    struct Buffer {
        unsigned native = 0;  // as the file has it
        unsigned mono = 0;    // a downmix for positional use; 0 when the file is mono
    };
    struct Slot {
        unsigned source = 0;
        int voice = 0;  // 0 when free
        bool loop = false;
        uint64_t started = 0;  // start order, for stealing the oldest
        VoiceParams applied;   // what the source was last given
        bool fresh = true;     // nothing applied yet
    };
    bool Init(ALCdevice* device, const int* attributes);
    void Use() const;
    const Buffer* Load(const std::string& file);
    Slot* Find(int voice);
    const Slot* Find(int voice) const;
    Slot* Free();
    void Apply(Slot& s, const VoiceParams& p);
    void Release(Slot& s);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    std::string name_;
    std::vector<Slot> slots_;
    unsigned slot_ = 0;    // the reverb's auxiliary effect slot
    unsigned effect_ = 0;  // the reverb
    unsigned filter_ = 0;  // the send's gain
    std::unordered_map<std::string, Buffer> buffers_;
    int next_ = 1;
    uint64_t starts_ = 0;
};

}  // namespace engine
