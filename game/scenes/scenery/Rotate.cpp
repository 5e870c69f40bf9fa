/*
 * Advances angles read once at Start, so later outside turns are overwritten.
 */
#include "scenes/scenery/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() { angle = GetTransform()->EulerAngles(); }

void Rotate::Update() {
    angle.y += 100.f * engine::Time::DeltaTime();
    GetTransform()->SetEulerAngles(angle);
}
