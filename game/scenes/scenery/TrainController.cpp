/*
 * Sends the train from InitPos to LastPos, then starts the same routine again after a wait. Both
 * ends are local positions, so the two objects need parents that share one space.
 */
#include "scenes/scenery/TrainController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TrainController::Start() {
    ass = GetGameObject()->GetComponent<engine::AudioSource>();
    InitPos = GetTransform()->LocalPosition();
    StartRoutine("Move", Move());
}

engine::Routine TrainController::Move() {
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(InitPos);
    if (engine::AudioSource* a = ass.Get()) a->Play();
    if (engine::GameObject* end = LastPos.Get())
        engine::Tweens::LocalMove(t, end->GetTransform()->LocalPosition(), 12.f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(t);
    // The wait starts together with the 12 s run, so the train stands at its end for 38 s.
    co_await engine::WaitSeconds(50.0);
    StartRoutine("Move", Move());
}
