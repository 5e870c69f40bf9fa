#include "engine/audio/AudioDevice.h"

namespace engine {

// ---- silent ------------------------------------------------------------------------------------

int SilentAudioDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    int v = next_++;
    Record r{Action::Start, v, clip.path, params};
    records_.push_back(r);
    voices_[v] = r;
    return v;
}

void SilentAudioDevice::Update(int voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioDevice::Pause(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        records_.push_back({Action::Pause, voice, it->second.clip, it->second.params});
}

void SilentAudioDevice::Resume(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        records_.push_back({Action::Resume, voice, it->second.clip, it->second.params});
}

void SilentAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    records_.push_back({Action::Stop, voice, it->second.clip, it->second.params});
    voices_.erase(it);
}

}  // namespace engine
