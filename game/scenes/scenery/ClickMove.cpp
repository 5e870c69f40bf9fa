/*
 * Places the hint on its target once, then leaves all motion to two endless tweens.
 */
#include "scenes/scenery/ClickMove.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ClickMove::Start() {
    engine::Transform* t = GetTransform();
    if (engine::Transform* target = _target_obj.Get()) t->SetLocalPosition(target->LocalPosition());
    // Taken after the jump to the target, because the move's end point is computed from it.
    pos = t->LocalPosition();
    engine::Tweens::LocalMove(t, pos + glm::vec3(-30.f, 30.f, 0.f), 1.f)
        .SetEase(engine::Ease::OutCubic)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(t);
    engine::Tweens::Scale(t, 0.8f, 1.f).SetEase(engine::Ease::OutCubic).SetLoops(-1).SetTarget(t);
}
