/*
 * Keeps a log of starts, pauses, resumes and stops, plus a list of the voices still running,
 * without making sound. Start adds to both, Update changes only the list, and Stop logs the voice
 * and drops it from the list. Calls with an unknown or already stopped number do nothing.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

// ---- silent ------------------------------------------------------------------------------------

std::string_view SilentAudioDevice::ClipPath(const std::string& path) {
    auto it = clipPaths_.find(path);
    // The set's elements do not move on a rehash, so views handed out earlier stay valid as paths
    // are added.
    if (it == clipPaths_.end()) it = clipPaths_.insert(path).first;
    return *it;
}

std::vector<std::pair<int, SilentAudioDevice::Record>>::iterator SilentAudioDevice::FindVoice(int voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const std::pair<int, Record>& e, int v) { return e.first < v; });
    return it != voices_.end() && it->first == voice ? it : voices_.end();
}

int SilentAudioDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    int v = next_++;
    Record r{Action::Start, v, ClipPath(clip.path), params};
    records_.push_back(r);
    voices_.emplace_back(v, r);  // numbers only grow, so the list stays sorted
    return v;
}

void SilentAudioDevice::Update(int voice, const VoiceParams& params) {
    if (auto it = FindVoice(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioDevice::Pause(int voice) {
    if (auto it = FindVoice(voice); it != voices_.end())
        records_.push_back({Action::Pause, voice, it->second.clip, it->second.params});
}

void SilentAudioDevice::Resume(int voice) {
    if (auto it = FindVoice(voice); it != voices_.end())
        records_.push_back({Action::Resume, voice, it->second.clip, it->second.params});
}

void SilentAudioDevice::Stop(int voice) {
    auto it = FindVoice(voice);
    if (it == voices_.end()) return;
    // Logged before the erase, since the entry is built from the voice's latest parameters through
    // the iterator.
    records_.push_back({Action::Stop, voice, it->second.clip, it->second.params});
    voices_.erase(it);
}

}  // namespace engine
