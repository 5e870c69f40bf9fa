/*
 * Plays voices through OpenAL with a fixed pool of sources, each slot holding at most one voice
 * number at a time. Open or OpenLoopback must succeed first; until then Start returns 0. Start
 * loads or reuses the file's buffers, takes a slot from Free, writes the parameters through Apply
 * and plays; Update later sends only what changed. A voice number is not a slot index, so a number
 * whose slot has been given away finds nothing and its calls have no effect. OpenAL works on the
 * current context, so Use comes before the calls on a source.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// World units are centimetres; OpenAL's distances are in the same units, so only the speed of
// sound and the metre length (air absorption, reverb) need telling.
constexpr float kUnitsPerMetre = 100.f;
constexpr float kSpeedOfSound = 343.3f * kUnitsPerMetre;
// The send takes 0..1.1; OpenAL's gains stop at 1, so the send filter carries mix / 1.1 and the
// reverb itself is 1.1 times its usual level.
constexpr float kMaxSend = 1.1f;
constexpr float kReverbGain = 0.32f * kMaxSend;

// The scene is left-handed (forward +z); OpenAL is right-handed (forward -z).
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

struct Pcm {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int rate = 0;
};

// Fills `out` only on success, with 16-bit samples at the file's own rate and channel count; only
// the sample format is converted.
bool DecodeWav(const std::string& file, Pcm& out) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) return false;
    bool ok = wav.channels == 1 || wav.channels == 2;
    if (ok) {
        SDL_AudioCVT cvt;
        // 1 means a conversion is needed, 0 that the data already has this format, and a negative
        // value an error.
        int built =
            SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq);
        // SDL converts in place, so the block needs room for the data at its largest: 8-bit input
        // doubles in size.
        std::vector<Uint8> work(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
        std::memcpy(work.data(), data, bytes);
        if (built > 0) {
            cvt.buf = work.data();
            cvt.len = static_cast<int>(bytes);
            ok = SDL_ConvertAudio(&cvt) == 0;
            bytes = static_cast<Uint32>(cvt.len_cvt);
        }
        ok = ok && built >= 0;
        if (ok) {
            out.samples.resize(bytes / sizeof(int16_t));
            std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(int16_t));
            out.channels = wav.channels;
            out.rate = wav.freq;
        }
    }
    SDL_FreeWAV(data);
    return ok;
}

bool DecodeOgg(const std::string& file, Pcm& out) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    if (frames < 0 || !data) return false;
    bool ok = channels == 1 || channels == 2;
    if (ok) {
        // `frames` counts samples per channel: 1000 frames of stereo are 2000 values.
        out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
        out.channels = channels;
        out.rate = rate;
    }
    std::free(data);
    return ok;
}

// `count` is the number of values over all channels, not frames. OpenAL copies the samples, so the
// caller may drop them afterwards; 0 means no buffer was made.
unsigned MakeBuffer(const int16_t* samples, size_t count, int channels, int rate) {
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                 static_cast<ALsizei>(count * sizeof(int16_t)), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(int voices) : slots_(static_cast<size_t>(std::max(1, voices))) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    // A buffer or effect slot still attached to a source cannot be deleted, so the sources are
    // emptied and go first.
    for (auto& s : slots_) {
        if (!s.source) continue;
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alSource3i(s.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
        alDeleteSources(1, &s.source);
    }
    for (auto& [file, b] : buffers_) {
        if (b.native) alDeleteBuffers(1, &b.native);
        if (b.mono) alDeleteBuffers(1, &b.mono);
    }
    if (slot_) alDeleteAuxiliaryEffectSlots(1, &slot_);
    if (effect_) alDeleteEffects(1, &effect_);
    if (filter_) alDeleteFilters(1, &filter_);
    // A context has to stop being current before it is destroyed, and the device is closed last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlAudioDevice::Open() {
    if (context_) return true;
    ALCdevice* d = alcOpenDevice(nullptr);
    if (!d) return false;
    // Plain stereo panning: head-related filtering would make left/right depend on the listener's
    // set-up rather than on the scene.
    const int attributes[] = {ALC_MAX_AUXILIARY_SENDS, 1, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!Init(d, attributes)) return false;
    const char* n = alcGetString(d, ALC_ALL_DEVICES_SPECIFIER);
    name_ = n ? n : "?";
    return true;
}

bool OpenAlAudioDevice::OpenLoopback(int rate) {
    if (context_) return false;
    ALCdevice* d = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!d) return false;
    if (!alcIsRenderFormatSupportedSOFT(d, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(d);
        return false;
    }
    // No limiter: rendered levels stay exactly the product of the gains.
    const int attributes[] = {ALC_FREQUENCY,
                              rate,
                              ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_MAX_AUXILIARY_SENDS,
                              1,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              ALC_OUTPUT_LIMITER_SOFT,
                              ALC_FALSE,
                              0};
    if (!Init(d, attributes)) return false;
    loopback_ = true;
    name_ = "loopback";
    return true;
}

// Takes over the device: on failure it is closed here, so callers must not close it again, and on
// success the destructor closes it.
bool OpenAlAudioDevice::Init(ALCdevice* device, const int* attributes) {
    ALCcontext* c = alcCreateContext(device, attributes);
    if (!c || !alcMakeContextCurrent(c)) {
        if (c) alcDestroyContext(c);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = c;
    alSpeedOfSound(kSpeedOfSound);
    alEnable(AL_SOURCE_DISTANCE_MODEL);  // each source picks inverse or linear itself
    for (auto& s : slots_) {
        alGenSources(1, &s.source);
        if (alGetError() != AL_NO_ERROR) {
            // An implementation may offer fewer sources than asked for; the pool then shrinks to
            // those made, as the empty slots are erased below.
            s.source = 0;
            break;
        }
    }
    std::erase_if(slots_, [](const Slot& s) { return s.source == 0; });
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        alListenerf(AL_METERS_PER_UNIT, 1.f / kUnitsPerMetre);
        alGenAuxiliaryEffectSlots(1, &slot_);
        alGenEffects(1, &effect_);
        alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        alEffectf(effect_, AL_REVERB_GAIN, kReverbGain);
        // The slot copies the effect's settings at this moment, so the gain has to be set before.
        alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
        alGenFilters(1, &filter_);
        alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        alFilterf(filter_, AL_LOWPASS_GAINHF, 1.f);
        // OpenAL keeps the first error until it is read, so one check covers the whole reverb
        // set-up.
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("audio: the reverb could not be set up; sounds play dry");
            if (slot_) alDeleteAuxiliaryEffectSlots(1, &slot_);
            if (effect_) alDeleteEffects(1, &effect_);
            if (filter_) alDeleteFilters(1, &filter_);
            // Zero makes Apply skip the sends and the destructor skip the deletes.
            slot_ = effect_ = filter_ = 0;
        }
    }
    return true;
}

void OpenAlAudioDevice::Render(float* out, int frames) {
    if (!loopback_ || frames <= 0) return;
    Use();
    alcRenderSamplesSOFT(device_, out, frames);
}

const OpenAlAudioDevice::Buffer* OpenAlAudioDevice::Load(const std::string& file) {
    if (auto it = buffers_.find(file); it != buffers_.end()) return it->second.native ? &it->second : nullptr;
    Buffer& b = buffers_[file];  // a file that fails stays empty, so it is not decoded again
    Pcm pcm;
    bool ok = file.ends_with(".ogg") ? DecodeOgg(file, pcm) : DecodeWav(file, pcm);
    if (!ok || pcm.samples.empty()) {
        Log::Error("sound could not be loaded: " + file);
        return nullptr;
    }
    b.native = MakeBuffer(pcm.samples.data(), pcm.samples.size(), pcm.channels, pcm.rate);
    if (b.native && pcm.channels == 2) {
        // OpenAL places only mono buffers; a positional stereo clip plays its downmix.
        std::vector<int16_t> mono(pcm.samples.size() / 2);
        // The sum is made in int, so 30000 and 20000 give 25000 without wrapping.
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = static_cast<int16_t>((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 2);
        b.mono = MakeBuffer(mono.data(), mono.size(), 1, pcm.rate);
    }
    if (!b.native) {
        Log::Error("sound could not be loaded: " + file);
        return nullptr;
    }
    return &b;
}

// The current context is the process's; a test may hold a second device beside the service's.
void OpenAlAudioDevice::Use() const {
    // Without a context this does nothing, so calls made before the device is open pass through.
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

OpenAlAudioDevice::Slot* OpenAlAudioDevice::Find(int voice) {
    // Free slots carry voice 0, so looking up 0 would otherwise find one of them.
    if (voice <= 0) return nullptr;
    for (auto& s : slots_)
        if (s.voice == voice) return &s;
    return nullptr;
}

const OpenAlAudioDevice::Slot* OpenAlAudioDevice::Find(int voice) const {
    return const_cast<OpenAlAudioDevice*>(this)->Find(voice);
}

// Returns the first slot that is unused or whose one-shot has ended, else the one-shot started
// longest ago, else null when all of them loop. The slot may still carry a voice, which Start
// releases before reuse. With a loop in slot 0 and one-shots started 5th and 3rd playing in slots
// 1 and 2, slot 2 is given away.
OpenAlAudioDevice::Slot* OpenAlAudioDevice::Free() {
    Slot* oldest = nullptr;
    for (auto& s : slots_) {
        if (!s.voice) return &s;
        if (s.loop) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) return &s;  // a one-shot that has finished
        if (!oldest || s.started < oldest->started) oldest = &s;
    }
    // Full: the oldest one-shot makes room, as a mixer's channel would; looping sounds are kept.
    return oldest;
}

void OpenAlAudioDevice::Release(Slot& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.voice = 0;
    // Makes the next voice's Apply write every parameter instead of comparing with the old
    // voice's.
    s.fresh = true;
}

int OpenAlAudioDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    if (!context_ || clip.file.empty()) return 0;
    Use();
    const Buffer* b = Load(clip.file);
    if (!b) return 0;
    Slot* s = Free();
    if (!s) return 0;
    if (s->voice) Release(*s);
    // Mono clips have no separate downmix and fall back to the native buffer, which can be placed
    // as it is; a flat stereo clip keeps both channels.
    alSourcei(s->source, AL_BUFFER, static_cast<ALint>(params.positional && b->mono ? b->mono : b->native));
    s->voice = next_++;
    s->loop = params.loop;
    s->started = ++starts_;
    // Done before the play call, so the first samples already have the right gain and place.
    Apply(*s, params);
    alSourcePlay(s->source);
    return s->voice;
}

// Compares with the parameters last written to this source and sends only the differences, which
// saves calls for voices updated often. A fresh slot has nothing valid to compare with, so
// everything is sent.
void OpenAlAudioDevice::Apply(Slot& s, const VoiceParams& p) {
    const VoiceParams& a = s.applied;
    const bool all = s.fresh;
    ALuint src = s.source;
    if (all || p.gain != a.gain) alSourcef(src, AL_GAIN, std::clamp(p.gain, 0.f, 1.f));
    if (all || p.pitch != a.pitch) alSourcef(src, AL_PITCH, std::max(p.pitch, 0.f));
    if (all || p.loop != a.loop) alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (all || p.positional != a.positional)
        alSourcei(src, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
    if (all || p.positional != a.positional || (p.positional && p.position != a.position)) {
        // A flat voice sits on the listener: no distance, no direction.
        glm::vec3 at = p.positional ? ToAl(p.position) : glm::vec3(0.f);
        alSource3f(src, AL_POSITION, at.x, at.y, at.z);
    }
    // Part-positional voices arrive with None, their fade being in the gain already.
    if (all || p.rolloff != a.rolloff) {
        ALint model = p.rolloff == VoiceRolloff::Linear    ? AL_LINEAR_DISTANCE_CLAMPED
                      : p.rolloff == VoiceRolloff::Inverse ? AL_INVERSE_DISTANCE_CLAMPED
                                                           : AL_NONE;
        alSourcei(src, AL_DISTANCE_MODEL, model);
    }
    if (all || p.minDistance != a.minDistance || p.maxDistance != a.maxDistance) {
        // These are the same limits as in AudioService::Spatialize, so both ways of fading agree
        // on the range.
        float lo = std::max(p.minDistance, 1e-3f);
        alSourcef(src, AL_REFERENCE_DISTANCE, lo);
        alSourcef(src, AL_MAX_DISTANCE, std::max(p.maxDistance, lo));
    }
    if (slot_ && (all || p.reverbSend != a.reverbSend)) {
        // A mix of 0.55 becomes a filter gain of 0.5, which times the reverb's 0.352 gives 0.176,
        // the same as 0.55 of the usual 0.32.
        float send = std::clamp(p.reverbSend, 0.f, kMaxSend);
        if (send > 0.f) {
            alFilterf(filter_, AL_LOWPASS_GAIN, send / kMaxSend);  // copied into the source's send
            alSource3i(src, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot_), 0,
                       static_cast<ALint>(filter_));
        } else {
            alSource3i(src, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
        }
    }
    s.applied = p;
    s.fresh = false;
}

void OpenAlAudioDevice::Update(int voice, const VoiceParams& params) {
    Slot* s = Find(voice);
    if (!s) return;
    Use();
    Apply(*s, params);
}

void OpenAlAudioDevice::Pause(int voice) {
    Use();
    if (Slot* s = Find(voice)) alSourcePause(s->source);
}

void OpenAlAudioDevice::Resume(int voice) {
    Slot* s = Find(voice);
    if (!s) return;
    Use();
    // Playing a source that is already playing would restart it from the beginning, and a finished
    // one would sound again, so only a paused one is played.
    ALint state = AL_STOPPED;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(s->source);
}

void OpenAlAudioDevice::Stop(int voice) {
    Use();
    if (Slot* s = Find(voice)) Release(*s);
}

void OpenAlAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                    const glm::vec3& up) {
    if (!context_) return;
    Use();
    // Listener and sources go through the same mirroring, which keeps left and right matched.
    glm::vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
    const float orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// A paused voice counts as alive; a finished one does not, though its slot keeps the number until
// it is reused or stopped.
bool OpenAlAudioDevice::Alive(int voice) const {
    const Slot* s = Find(voice);
    if (!s) return false;
    Use();
    ALint state = AL_STOPPED;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state != AL_STOPPED;
}

float OpenAlAudioDevice::Offset(int voice) const {
    const Slot* s = Find(voice);
    if (!s) return -1.f;
    Use();
    float t = 0.f;
    alGetSourcef(s->source, AL_SEC_OFFSET, &t);
    return t;
}

}  // namespace engine
