// PickUpItem: a trigger that gives the player standing in it a weapon or ammunition on
// "PickUp", and shows what it holds on the HUD meanwhile.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "fpframework/weapons/FPInventory.h"

namespace Korvane {

enum class Item { Weapon = 0, Ammunition = 1 };

class PickUpItem : public engine::Component, public engine::PhysicsListener {
public:
    Item item = Item::Weapon;
    std::string weaponPrefix;
    bool destroyOnPickUp = true;
    std::vector<std::shared_ptr<engine::AudioClip>> soundEffect;
    std::string ammoPrefix;
    int bulletCount = 0;
    int clipCount = 0;
    bool includingInactiveWeapon = false;

    WeaponIdentifier* _WeaponIdentifier() const { return weaponIdentifier.Get(); }
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual void PlaySoundEffect(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

protected:
    void Awake() override;

private:
    void Picked();
    static void Show(const std::string& message);

    engine::Ref<WeaponIdentifier> weaponIdentifier;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Korvane
