// AudioService: owns the audio device (OpenAL in the window build, the silent recorder when
// headless or without a sound device), hands it the listener and steps every source once a frame
// in real time.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class AudioListener;
class Transform;

class AudioService : public Service {
public:
    static AudioService& Get() { return World::Get().GetService<AudioService>(); }
    void AfterLateUpdate() override;

    // The device, opened on first use.
    AudioDevice& Device();
    void SetDevice(std::unique_ptr<AudioDevice> device) { device_ = std::move(device); }
    // The silent device when it is the one in use, else null.
    SilentAudioDevice* Recorder() { return dynamic_cast<SilentAudioDevice*>(&Device()); }

    void SetListener(AudioListener* l);
    void DropListener(AudioListener* l);
    AudioListener* Listener() const;
    // Gain and pan of a sound at `position` for this source's settings.
    void Spatialize(const AudioSource& s, float& gain, float& pan) const;

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Step(float dt);

private:
    std::unique_ptr<AudioDevice> device_;
    Ref<AudioListener> listener_;
    ComponentRegistry<AudioSource> sources_;  // enabled ones, in the order they were enabled
};

}  // namespace engine
