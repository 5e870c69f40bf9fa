/*
 * Watches the inventory and the player's health once a frame and logs what differs from the state
 * remembered at the last look. A check whose reference is empty is skipped and keeps its memory.
 * Weapon and ammunition are compared as the text that would be printed, held weapons as a set of
 * record ids, and life as a single flag.
 */
#include "fpframework/demo/FPDemoReport.h"

#include <iostream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/PlayerHealth.h"
#include "fpframework/weapons/FPInventory.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace Korvane {

void FPDemoReport::Print(const std::string& line) { std::cout << "fpdemo: " << line << std::endl; }

void FPDemoReport::LateUpdate() {
    if (FPInventory* inv = inventory.Get()) {
        engine::Transform* active = inv->GetActiveWeapon();
        // Only a weapon in hand counts; put away on a ladder it keeps its last report.
        if (active && active->GetGameObject()->ActiveInHierarchy()) {
            auto* id = active->GetGameObject()->GetComponent<WeaponIdentifier>();
            std::string name = id && id->weapon ? id->weapon->displayName : active->GetGameObject()->Name();
            if (name != weapon_) Print("weapon " + (weapon_ = name));
            if (auto* reload = active->GetGameObject()->GetComponent<WeaponReloadSystem>()) {
                // The weapons share ammo_, so switching between two that both stand at 30/60
                // prints a weapon line and no ammo line.
                std::string ammo =
                    std::to_string(reload->bulletCount) + "/" + std::to_string(reload->clipCount);
                if (ammo != ammo_) Print("ammo " + (ammo_ = ammo));
            }
        }
    }
    if (FPInventory* inv = inventory.Get()) {
        // A record that was not held at the last look was picked up (or given back).
        std::set<std::string> held;
        for (const InventoryGroup& g : inv->inventoryGroups)
            for (const InventorySlot& s : g.inventorySlots)
                if (s.weapon) {
                    held.insert(s.weapon->id);
                    // looked_ is still false on the first look, so the starting weapons are
                    // recorded without being announced.
                    if (looked_ && !held_.count(s.weapon->id)) Print("picked up " + s.weapon->displayName);
                }
        held_ = std::move(held);
        looked_ = true;
    }
    if (PlayerHealth* h = health.Get()) {
        bool dead = h->Health() <= 0;
        if (dead != dead_) Print((dead_ = dead) ? "player died" : "player respawned");
    }
}

}  // namespace Korvane
