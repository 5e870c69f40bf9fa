/*
 * Loops a fade and a move for as long as the component is enabled. Effect restarts itself under
 * one routine name after its wait, so OnDisable has to stop that routine as well as kill the
 * tweens.
 */
#include "scenes/scenery/ImageSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void ImageSlider::OnEnable() {
    if (!myImage) myImage = GetGameObject()->GetComponent<engine::Image>();
    StartRoutine("Effect", Effect());
}

void ImageSlider::KillTweens() {
    Fade1.Kill();
    Fade2.Kill();
    Move.Kill();
}

engine::Routine ImageSlider::Effect() {
    KillTweens();
    engine::Image* image = myImage.Get();
    engine::Transform* t = GetTransform();
    if (image) image->SetColor(low);
    t->SetLocalPosition(startPos);
    if (image) {
        Fade1 = engine::Tweens::Fade(image, high.a, 0.3f).SetTarget(image);
        // Fading in ends at 0.3 s, fading out runs from 0.6 to 0.9 s, and the slide ends at 1 s.
        Fade2 = engine::Tweens::Fade(image, low.a, 0.3f).SetDelay(0.6f).SetTarget(image);
    }
    Move = engine::Tweens::LocalMoveX(t, endPos.x, 1.f).SetEase(engine::Ease::Linear).SetTarget(t);
    co_await engine::WaitSeconds(2.0);
    StartRoutine("Effect", Effect());
}

void ImageSlider::OnDisable() {
    KillTweens();
    StopRoutine("Effect");
    if (engine::Image* image = myImage.Get()) image->SetColor(low);
}
