/*
 * Scales its turn by frame time, keeping the speed steady.
 */
#include "scenes/scenery/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateObject::Update() { GetTransform()->Rotate({0.f, 15.f * engine::Time::DeltaTime(), 0.f}, true); }
