/*
 * Waits in a routine, then destroys the whole object, this component included.
 */
#include "scenes/effects/WaitDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

engine::Routine WaitDestroy::BoomAndDestory() {
    co_await engine::WaitSeconds(DestroyTime);
    engine::Destroy(GetGameObject());
}
