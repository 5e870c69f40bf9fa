/*
 * Runs the sound side of each frame: after the late update the listener's pose goes to the device
 * first, then each enabled source ticks with unscaled time and hands over its changed parameters.
 * The device is created on the first call to Device and serves until SetDevice replaces it.
 * Spatialize gives sources the gain and pan for a device that does no placing itself.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioDevice& AudioService::Device() {
    if (!device_) {
        if (!Application::Headless()) {
            auto al = std::make_unique<OpenAlAudioDevice>();
            if (al->Open())
                device_ = std::move(al);
            else
                Log::Warning("no sound device could be opened; the game plays without sound");
        }
        if (!device_) device_ = std::make_unique<SilentAudioDevice>();
    }
    return *device_;
}

void AudioService::SetListener(AudioListener* l) { listener_ = l; }

void AudioService::DropListener(AudioListener* l) {
    // Another listener may have taken over by now, and it must stay when the old one goes.
    if (listener_.Get() == l) listener_.Reset();
}

AudioListener* AudioService::Listener() const { return listener_.Get(); }

void AudioService::Spatialize(const AudioSource& s, float& gain, float& pan) const {
    gain = 1.f;
    pan = 0.f;
    AudioListener* l = listener_.Get();
    float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
    // Without a listener a positional sound is heard flat rather than not at all.
    if (!l || blend <= 0.f) return;
    Transform* lt = l->GetTransform();
    glm::vec3 to = s.GetTransform()->Position() - lt->Position();
    float d = glm::length(to);
    float lo = std::max(s.minDistance, 1e-3f), hi = std::max(s.maxDistance, lo);
    float g3;
    if (s.rolloffMode == RolloffMode::Linear)
        g3 = 1.f - std::clamp((d - lo) / std::max(hi - lo, 1e-3f), 0.f, 1.f);
    else
        g3 = d <= lo ? 1.f : lo / std::min(d, hi);
    // With minDistance 1 at distance 4 the logarithmic fade is 0.25, and spatialBlend 0.5 lifts it
    // to 0.625.
    gain = 1.f + (g3 - 1.f) * blend;
    // At the listener's own spot there is no direction to work out, so pan stays 0.
    if (d > 1e-4f) pan = blend * glm::dot(lt->Right(), to / d);
}

void AudioService::Add(AudioSource* s) { sources_.Add(s); }

void AudioService::Remove(AudioSource* s) { sources_.Remove(s); }

void AudioService::Step(float dt) {
    sources_.ForEachEnabled([this, dt](AudioSource& s) { s.Tick(*this, dt); });
}

void AudioService::AfterLateUpdate() {
    if (AudioListener* l = listener_.Get()) {
        Transform* t = l->GetTransform();
        Device().SetListener(t->Position(), t->Forward(), t->Up());
    }
    if (sources_.Size() > 0) Step(Time::UnscaledDeltaTime());
}

}  // namespace engine
