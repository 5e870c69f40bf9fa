/*
 * Plays clips handed over by the caller unless sounds are muted. PlaySound uses the source that
 * Start found on the own object, while the other two look up the first child's source at each call
 * and share it. A missing source ends the call quietly.
 */
#include "foundation/AudioEvent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/SaveData.h"

// Until this has run, PlaySound finds no source and does nothing.
void AudioEvent::Start() { audioSource = GetComponent<engine::AudioSource>(); }

void AudioEvent::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* s = audioSource.Get();
    if (!s || SaveData::Instance()->AudioMute) return;
    s->clip = clip;
    s->Play();
}

engine::AudioSource* AudioEvent::ChildSource() const {
    engine::Transform* t = GetTransform();
    if (t->ChildCount() == 0) return nullptr;
    return t->GetChild(0)->GetGameObject()->GetComponent<engine::AudioSource>();
}

void AudioEvent::PlaySoundInChild(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* s = ChildSource();
    if (!s || SaveData::Instance()->AudioMute) return;
    // Small random changes keep repeats of one clip from sounding identical.
    s->volume = engine::Random::RangeFloat(0.8f, 1.f);
    s->pitch = engine::Random::RangeFloat(0.8f, 1.1f);
    s->clip = clip;
    s->Play();
}

void AudioEvent::PlaySound2(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* s = ChildSource();
    if (!s || SaveData::Instance()->AudioMute) return;
    // Volume and pitch are set back because PlaySoundInChild leaves its random values on the same
    // source.
    s->volume = 1.f;
    s->pitch = 1.f;
    s->clip = clip;
    s->Play();
}
