/*
 * Both processing methods look up the first table entry whose state list equals the weapon's
 * current one, apply it and stop; with no match nothing changes. Initialize must come first, since
 * without the callbacks both return at once.
 */
#include "fpframework/weapons/SpreadSystem.h"

#include "engine/core/Random.h"
#include "fpframework/player/CameraFeel.h"

namespace Korvane {

void SpreadSystem::Initialize(engine::Transform* cam, NGMouseLook* look, engine::Transform* point,
                              IWeaponAnimatorCallbacks* callbacks) {
    camera = cam;
    mouseLook = look;
    firepoint = point;
    weaponAnimatorCallbacks = callbacks;
}

void SpreadSystem::BulletSpreadProcessing() {
    if (!weaponAnimatorCallbacks) return;
    for (const BulletSpreadParam& p : bulletSpread) {
        // The lists must agree in content, length and order. An entry {Walk, Sight} does not match
        // {Walk, Sight, Crouch}, nor would {Sight, Walk} match {Walk, Sight}.
        if (p.state != weaponAnimatorCallbacks->ActiveState()) continue;
        if (engine::Transform* f = firepoint.Get()) {
            float x = engine::Random::RangeFloat(p.minX, p.maxX);
            float y = engine::Random::RangeFloat(p.minY, p.maxY);
            f->SetLocalRotation(engine::Transform::EulerToQuat({x, y, 0}));
        }
        return;
    }
}

void SpreadSystem::CameraSpreadProcessing() {
    if (!weaponAnimatorCallbacks) return;
    for (const CameraSpreadParam& p : cameraSpread) {
        if (p.state != weaponAnimatorCallbacks->ActiveState()) continue;
        // Quaternion components read as degrees, as the weapon's feel was tuned with them.
        if (mouseLook) {
            // With q.x at 0.1 and deviationAlongX at 2, the added pitch is 0.1 - 2 = -1.9 degrees,
            // applied on top of the current target.
            glm::quat q = mouseLook->m_CameraTargetRot;
            mouseLook->m_CameraTargetRot =
                q * engine::Transform::EulerToQuat({q.x - p.deviationAlongX, 0, 0});
        }
        if (p.chakeEffect)
            if (engine::Transform* c = camera.Get()) {
                glm::quat r = c->LocalRotation();
                c->SetLocalRotation(r * engine::Transform::EulerToQuat({r.x, r.y, p.chakeForce}));
            }
        return;
    }
}

void SpreadSystem::ResetFirepointRotation() {
    if (engine::Transform* f = firepoint.Get()) f->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace Korvane
