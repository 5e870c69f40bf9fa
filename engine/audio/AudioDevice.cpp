#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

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

// ---- SDL_mixer ---------------------------------------------------------------------------------

namespace {
constexpr int kChannels = 64;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::Open() {
    if (!OpenMixer()) {
        // No sound card: SDL's dummy driver keeps the game running without sound.
        Log::Warning(std::string("audio device could not be opened (") + Mix_GetError() +
                     "), using the dummy driver");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer()) {
            Log::Error(std::string("audio could not be opened: ") + Mix_GetError());
            return false;
        }
    }
    open_ = true;
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "?";
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    return true;
}

int MixerAudioDevice::Channel(int voice) const {
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

int MixerAudioDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    if (!open_ || clip.file.empty()) return 0;
    void*& chunk = chunks_[clip.file];
    if (!chunk) chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
        Log::Error("sound could not be loaded: " + clip.file);
        return 0;
    }
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), params.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    int v = next_++;
    channelVoice_[ch] = v;
    Update(v, params);
    return v;
}

void MixerAudioDevice::Update(int voice, const VoiceParams& params) {
    int ch = Channel(voice);
    if (ch < 0) return;
    Mix_Volume(ch, static_cast<int>(std::clamp(params.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    float pan = std::clamp(params.pan, -1.f, 1.f);
    Mix_SetPanning(ch, static_cast<Uint8>(255 * std::min(1.f, 1.f - pan)),
                   static_cast<Uint8>(255 * std::min(1.f, 1.f + pan)));
}

void MixerAudioDevice::Pause(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioDevice::Resume(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioDevice::Stop(int voice) {
    int ch = Channel(voice);
    if (ch < 0) return;
    channelVoice_[ch] = 0;
    Mix_HaltChannel(ch);
}

}  // namespace engine
