/*
 * Scales the turn by frame time, so the spin rate does not depend on the frame rate.
 */
#include "scenes/effects/Rote.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rote::Update() {
    speed = 90.f;
    GetTransform()->Rotate(glm::vec3(x, y, z) * speed * engine::Time::DeltaTime());
}
