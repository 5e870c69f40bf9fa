// FPInventory: the first-person player's weapon inventory: groups of keyed slots naming the
// weapon records the player owns, and the switch between the weapon objects under the camera.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sprite;
}

namespace Korvane {

// A weapon record; the inventory compares records by id.
class Weapon {
public:
    Weapon();  // a fresh random id (36-character GUID text)
    std::string id;
    std::string displayName;
    std::string description;
    // Has to equal the name of an InventoryGroup, or AddWeapon finds no place for the record.
    std::string group;
    int space = 0;
    std::shared_ptr<engine::Sprite> image;
    std::string drop;  // template path of the thrown object
};

// Ties a weapon object under the camera to its record. Lookup by id goes through this component,
// so an object without it, or with a null record, cannot be selected.
class WeaponIdentifier : public engine::Component {
public:
    std::shared_ptr<Weapon> weapon;
    const std::shared_ptr<Weapon>& GetWeapon() const { return weapon; }
};

struct InventorySlot {
    // Read only when the key map is built. If slots share a key, only the first in group order
    // answers to it.
    engine::KeyCode key = engine::KeyCode::None;
    // Null marks a free slot.
    std::shared_ptr<Weapon> weapon;
};

// The order of groups, and of slots within each, is the order in which next and previous step.
struct InventoryGroup {
    std::string name;
    std::vector<InventorySlot> inventorySlots;
};

// What other code may ask of an inventory. Returned transforms are borrowed from the scene and may
// be null, so look them up again rather than keep them.
class IInventoryCallbacks {
public:
    virtual ~IInventoryCallbacks() = default;
    virtual void AddWeapon(std::shared_ptr<Weapon> weapon) = 0;
    virtual void DropWeapon() = 0;
    virtual void DropWeapon(const std::string& id) = 0;
    virtual void ActivateWeapon(const std::string& id) = 0;
    virtual void ActivateNextWeapon() = 0;
    virtual void ActivatePreviousWeapon() = 0;
    virtual void ActivateLastWeapon() = 0;
    virtual void DeactivateWeapon() = 0;
    virtual void DeactivateWeapon(const std::string& id) = 0;
    virtual engine::Transform* GetActiveWeapon() = 0;
    virtual engine::Transform* GetWeapon(int index) = 0;
    virtual engine::Transform* GetWeapon(const std::string& id) = 0;
    // In FPInventory this and GetPreviousWeapon move the selection, so they are not plain queries.
    virtual engine::Transform* GetNextWeapon() = 0;
    virtual engine::Transform* GetPreviousWeapon() = 0;
};

// The selection is activeWeapon together with the two active indexes. Code that changes one has to
// keep the others in step, and the Activate methods do so only after a switch was accepted.
class FPInventory : public engine::Component, public IInventoryCallbacks {
public:
    // Parent of the weapon objects; while it is unset, lookups return null and no start weapon is
    // found.
    engine::Ref<engine::Transform> _FPSCamera;
    bool allowMultipleIdenticalWeapons = false;
    // Scales the forward impulse on a dropped copy; at 0 it just falls.
    float dropThrowForce = 0;
    // Editing keys or layout directly leaves the key map stale; InitializeInventoryGroup replaces
    // the groups and rebuilds it.
    std::vector<InventoryGroup> inventoryGroups;

    void AddWeapon(std::shared_ptr<Weapon> weapon) override;
    void DropWeapon() override;
    void DropWeapon(const std::string& id) override;
    void ActivateWeapon(const std::string& id) override;
    void ActivateNextWeapon() override;
    void ActivatePreviousWeapon() override;
    void ActivateLastWeapon() override;
    void DeactivateWeapon() override;
    void DeactivateWeapon(const std::string& id) override;
    engine::Transform* GetActiveWeapon() override { return activeWeapon.Get(); }
    engine::Transform* GetWeapon(int index) override;
    engine::Transform* GetWeapon(const std::string& id) override;
    engine::Transform* GetNextWeapon() override;
    engine::Transform* GetPreviousWeapon() override;

    std::pair<int, int> GetIndexes(const std::string& id, const std::string& group) const;
    std::pair<int, int> GetIndexes(const std::string& id) const;
    void InitializeInventoryGroup(std::vector<InventoryGroup> groups);
    const std::map<engine::KeyCode, std::pair<int, int>>& CacheKeyData() const { return cacheKeyData; }
    int ActiveGroupIndex() const { return activeGroupIndex; }
    int ActiveWeaponIndex() const { return activeWeaponIndex; }
    // True from the start of the put-away until the new weapon is shown.
    bool Switching() const { return weaponAnimationCoroutineIsRunning; }
    bool Dropping() const { return weaponDropCoroutineIsRunning; }

    // Returns whether the switch started (refused while one runs).
    virtual bool WeaponAnimationProcessing(engine::Transform* currentWeapon, engine::Transform* newWeapon);
    virtual void DropWeaponProcessing(const std::string& id);

protected:
    void Start() override;
    void Update() override;
    virtual void SelectWeaponByKey();
    virtual void SelectWeaponByMouseWheel();
    virtual void FindStartWeapon();
    static std::map<engine::KeyCode, std::pair<int, int>> FillCacheKeyData(
        const std::vector<InventoryGroup>& groups);

private:
    engine::Routine WeaponAnimationProcessingCoroutine(engine::Ref<engine::Transform> current,
                                                       engine::Ref<engine::Transform> next);
    engine::Routine DropWeaponProcessingCoroutine(std::string id);
    void ShowOnHUD();
    std::shared_ptr<Weapon> RecordOf(engine::Transform* weapon) const;
    InventorySlot* Slot(int group, int slot);

    // Kept while the weapon is hidden by DeactivateWeapon, so ActivateLastWeapon can bring it
    // back.
    engine::Ref<engine::Transform> activeWeapon;
    // From key to group and slot position.
    std::map<engine::KeyCode, std::pair<int, int>> cacheKeyData;
    bool weaponAnimationCoroutineIsRunning = false;
    bool weaponDropCoroutineIsRunning = false;
    // Used unchecked to index inventoryGroups, so it must stay in range whenever there are groups.
    int activeGroupIndex = 0;
    int activeWeaponIndex = 0;
};

}  // namespace Korvane
