/*
 * While a collider whose object has an inventory stays in the trigger, each call checks the
 * button, hands over the contents if it was pressed, and refreshes the HUD message. A weapon
 * pickup passes its record to the inventory; an ammunition pickup first has to find a matching
 * weapon and then writes to that weapon's reload system. Leaving the trigger hides the message.
 */
#include "fpframework/weapons/PickUpItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fpframework/input/UInput.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/HUDManager.h"
#include "fpframework/utility/UPoolManager.h"
#include "fpframework/weapons/WeaponAttackSystem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace Korvane {

namespace {
const char* const kAmmunition = "Ammunition";

// The label depends on how the weapon fires: the pool group of its bullet template for physics
// bullets, the cartridge's model for rays. A weapon with no attack system, or a physics weapon
// with no bullet set, gets the general word.
std::string CartridgeName(engine::GameObject* weapon) {
    auto* attack = weapon->GetComponent<WeaponAttackSystem>();
    if (!attack) return kAmmunition;
    if (attack->attackType == AttackType::Physics) {
        if (attack->bullet.empty()) return kAmmunition;
        return Utility::UPoolManager::GroupOf(attack->bullet);
    }
    return attack->rayBullet.model;
}
}  // namespace

void PickUpItem::Awake() {
    weaponIdentifier = GetComponent<WeaponIdentifier>();
    _collider = GetComponent<engine::Collider>();
    audioSource = GetComponent<engine::AudioSource>();
}

void PickUpItem::Show(const std::string& message) {
    UI::GameUIManager* root = UI::GameUIManager::Instance();
    if (root && root->_HUDManager()) root->_HUDManager()->DisplayMessage(message);
}

void PickUpItem::OnTriggerStay(engine::Collider* other) {
    // Several colliders can touch the trigger in one step; once one call has destroyed the pickup,
    // the next must not hand it out again.
    if (!other || GetGameObject()->IsDestroying()) return;
    auto* inventory = other->GetGameObject()->GetComponent<IInventoryCallbacks>();
    WeaponIdentifier* id = weaponIdentifier.Get();
    if (!inventory || !id || !id->weapon) return;
    const std::shared_ptr<Weapon>& record = id->weapon;
    const bool pressed = UInput::GetButtonDown("PickUp");
    if (item == Item::Weapon) {
        if (pressed) {
            inventory->AddWeapon(record);
            Picked();
        }
        Show(weaponPrefix + record->displayName);
        return;
    }
    engine::Transform* target = nullptr;
    engine::Transform* active = inventory->GetActiveWeapon();
    if (active) {
        auto* activeId = active->GetGameObject()->GetComponent<WeaponIdentifier>();
        // Weapons match by record id, and the one in hand takes precedence. The inventory is
        // searched only if that fails and includingInactiveWeapon is set; with no match there is
        // neither pickup nor message.
        if (activeId && activeId->weapon && activeId->weapon->id == record->id) target = active;
    }
    if (!target && includingInactiveWeapon) target = inventory->GetWeapon(record->id);
    if (!target) return;
    auto* reload = target->GetGameObject()->GetComponent<WeaponReloadSystem>();
    if (!reload) return;
    if (pressed) {
        // Anything above the maximum is lost: 25 bullets plus 10 with a maximum of 30 gives 30.
        reload->bulletCount = std::min(reload->maxBulletCount, reload->bulletCount + bulletCount);
        reload->clipCount = std::min(reload->maxClipCount, reload->clipCount + clipCount);
        reload->ReCalculateAmmo();
        Picked();
    }
    Show(ammoPrefix + CartridgeName(target->GetGameObject()));
}

void PickUpItem::Picked() {
    PlaySoundEffect(soundEffect);
    // A pickup that is not destroyed stays usable and gives its contents again on the next press.
    if (destroyOnPickUp) engine::Destroy(GetGameObject());
}

void PickUpItem::OnTriggerExit(engine::Collider*) {
    UI::GameUIManager* root = UI::GameUIManager::Instance();
    if (root && root->_HUDManager()) root->_HUDManager()->HideMessage();
}

void PickUpItem::PlaySoundEffect(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty() || !audioSource) return;
    audioSource->PlayOneShot(clips[engine::Random::RangeExclusive(0, static_cast<int>(clips.size()))]);
}

}  // namespace Korvane
