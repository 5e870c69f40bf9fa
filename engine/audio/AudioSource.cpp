/*
 * Turns a source's settings into device voices: one for the main clip and one for each one-shot.
 * Enabling registers the source with the audio service, whose frame step calls Tick; that counts
 * playback time, ends finished voices and sends the device parameters whose inputs changed. Time
 * is counted here from dt and pitch, not read back from the device, so it runs the same on the
 * silent one. Disabling stops the voices before the source leaves the service.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioService.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"

namespace engine {

float AudioListener::volume = 1.f;

void AudioListener::OnEnable() { AudioService::Get().SetListener(this); }

void AudioListener::OnDisable() {
    if (auto* a = World::Get().FindService<AudioService>()) a->DropListener(this);
}

std::vector<AudioSource*> AudioSource::All() { return FindObjectsOfType<AudioSource>(true); }

void AudioSource::OnEnable() {
    AudioService::Get().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* a = World::Get().FindService<AudioService>()) a->Remove(this);
}

void AudioSource::OnDestroy() { Stop(); }

// Fills both forms a device may use: volume and pan with distance worked in, and gain with
// position for one that places voices itself. Whatever this reads must also be covered by
// InputsFor, or a change to it would not reach a running voice.
VoiceParams AudioSource::Params(const AudioService& a, float scale, bool looping) const {
    float distanceGain, pan;
    a.Spatialize(*this, distanceGain, pan);
    float gain = mute ? 0.f : std::clamp(volume * scale * AudioListener::volume, 0.f, 1.f);
    VoiceParams p;
    p.volume = std::clamp(gain * distanceGain, 0.f, 1.f);
    p.pan = pan;
    p.pitch = pitch;
    p.loop = looping;
    float blend = std::clamp(spatialBlend, 0.f, 1.f);
    p.positional = blend > 0.f;
    p.position = GetTransform()->Position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    if (blend >= 1.f) {
        p.gain = gain;
        p.rolloff = rolloffMode == RolloffMode::Linear ? VoiceRolloff::Linear : VoiceRolloff::Inverse;
    } else {
        // Part-positional: heard from its direction, with the fade blended toward flat here.
        p.gain = p.volume;
        // The volume already holds the distance fade, so the roll-off is turned off to keep it
        // from counting twice.
        p.rolloff = VoiceRolloff::None;
    }
    p.reverbSend = std::clamp(reverbZoneMix, 0.f, 1.1f);
    return p;
}

AudioSource::Inputs AudioSource::InputsFor(const AudioService& a, float scale, bool looping) const {
    Inputs in;
    // The comparison is bytewise, so the unused field and, with no listener, the listener's id and
    // versions need a fixed value.
    std::memset(&in, 0, sizeof in);
    in.sourceVersion = GetTransform()->Version();
    if (AudioListener* l = a.Listener()) {
        in.listenerVersion = l->GetTransform()->Version();
        in.listenerId = l->InstanceId();
        in.listenerGen = l->Generation();
    }
    in.volume = volume;
    in.pitch = pitch;
    in.spatialBlend = spatialBlend;
    in.minDistance = minDistance;
    in.maxDistance = maxDistance;
    in.reverbZoneMix = reverbZoneMix;
    in.listenerVolume = AudioListener::volume;
    in.scale = scale;
    in.mute = mute;
    in.looping = looping;
    in.rolloff = static_cast<uint32_t>(rolloffMode);
    return in;
}

void AudioSource::Apply(AudioService& a, int voice, float scale, bool looping, Inputs& applied) {
    const Inputs now = InputsFor(a, scale, looping);
    if (std::memcmp(&now, &applied, sizeof now) == 0) return;
    applied = now;
    a.Device().Update(voice, Params(a, scale, looping));
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioService& a = AudioService::Get();
    // Playing again restarts the clip from 0 and leaves the one-shots sounding.
    if (voice_) a.Device().Stop(voice_);
    voice_ = a.Device().Start(*clip, Params(a, 1.f, loop));
    applied_ = InputsFor(a, 1.f, loop);
    // Set even when the device returned 0: time then runs and the clip ends as usual, unheard.
    playing_ = true;
    paused_ = false;
    time_ = 0.f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c || !IsActiveAndEnabled()) return;
    AudioService& a = AudioService::Get();
    int v = a.Device().Start(*c, Params(a, volumeScale, false));  // a one-shot never loops
    if (!v) return;
    // A 2 second clip at pitch 2 gets 1 second; the floor keeps the division off zero.
    oneShots_.push_back(
        {v, c->length / std::max(pitch, 1e-3f), volumeScale, InputsFor(a, volumeScale, false)});
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_) AudioService::Get().Device().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_) AudioService::Get().Device().Resume(voice_);
}

void AudioSource::Stop() {
    if (auto* a = World::Get().FindService<AudioService>()) {
        if (voice_) a->Device().Stop(voice_);
        for (auto& o : oneShots_) a->Device().Stop(o.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    playing_ = paused_ = false;
    time_ = 0.f;
}

void AudioSource::Tick(float dt) { Tick(AudioService::Get(), dt); }

void AudioSource::Tick(AudioService& a, float dt) {
    AudioDevice& dev = a.Device();
    for (auto& o : oneShots_) {
        o.left -= dt;
        if (o.left <= 0.f)
            dev.Stop(o.voice);
        else
            Apply(a, o.voice, o.scale, false, o.applied);
    }
    std::erase_if(oneShots_, [](const OneShot& o) { return o.left <= 0.f; });
    // One-shots were handled above, so they run on while the main clip is paused.
    if (!playing_ || paused_) return;
    time_ += dt * pitch;
    float len = ClipLength();
    if (len > 0.f && time_ >= len) {
        if (loop) {
            // Keeps the overshoot: 2.6 in a 2.5 second clip goes on at 0.1.
            time_ = std::fmod(time_, len);
        } else {
            if (voice_) dev.Stop(voice_);
            voice_ = 0;
            playing_ = false;
            time_ = 0.f;
            return;
        }
    }
    if (voice_) Apply(a, voice_, 1.f, loop, applied_);
}

}  // namespace engine
