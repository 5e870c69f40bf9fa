/*
 * Sets up the whole fly-off in Start and leaves it to tweens: the propeller spins, and after a
 * shared delay of 1 s the sound fades while the helicopter flies away.
 */
#include "scenes/scenery/HelicopterController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/SaveData.h"

void HelicopterController::Start() {
    Audio = GetGameObject()->GetComponent<engine::AudioSource>();
    engine::AudioSource* audio = Audio.Get();
    // Read once: unmuting later does not raise the volume.
    if (audio) audio->volume = SaveData::Instance()->AudioMute ? 0.f : 1.f;
    if (engine::GameObject* p = Propeller.Get()) {
        engine::Transform* pt = p->GetTransform();
        // Each loop adds 50 degrees in 0.1 s, which makes 500 degrees a second; linear easing
        // keeps the spin even across loops.
        engine::Tweens::LocalRotate(pt, {0.f, 0.f, 50.f}, 0.1f, engine::RotateMode::FastBeyond360)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetEase(engine::Ease::Linear)
            .SetTarget(pt);
    }
    if (audio)
        engine::Tweens::Float([audio] { return audio->volume; }, [audio](float v) { audio->volume = v; }, 0.f,
                              4.f)
            .SetDelay(1.f)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(audio);
    engine::Transform* t = GetTransform();
    engine::GameObject* self = GetGameObject();
    // Delay and duration match the fade, so the sound has died away when the object is switched
    // off after about 5 s. The height stays as placed.
    engine::Tweens::LocalMove(t, {30000.f, t->LocalPosition().y, -13000.f}, 4.f)
        .SetDelay(1.f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(t)
        .OnComplete([self] { self->SetActive(false); });
}
