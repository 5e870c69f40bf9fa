/*
 * Each collision start runs one pass: filter out the carrier, deal damage, push the body, then
 * leave a mark with the audio source cached in Start. Health and body are independent, so an
 * object may have either, both or neither.
 */
#include "fpframework/weapons/MeleeWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/player/FPGrab.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane {

void MeleeWeapon::Start() { audioSource = GetComponent<engine::AudioSource>(); }

void MeleeWeapon::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* hit = collision.gameObject;
    if (!hit) return;
    // Carried on the grab joint, the weapon does not strike the player who carries it.
    if (auto* grab = hit->GetComponent<FPGrab>();
        grab && grab->IsGrabbing() && grab->grabObject.Get() == GetGameObject())
        return;
    if (auto* h = hit->GetComponent<IHealthCallbacks>()) h->TakeDamage(damage);
    // The impulse runs against the hit object's own facing, whatever side the weapon came from.
    if (auto* body = hit->GetComponent<engine::Rigidbody>())
        body->AddForce(-hit->GetTransform()->Forward() * force, engine::ForceMode::Impulse);
    const engine::ContactPoint contact =
        collision.contacts.empty() ? engine::ContactPoint{} : collision.contacts[0];
    Decal::Instantiate(weaponHitSurface, collision, contact, audioSource.Get());
}

}  // namespace Korvane
