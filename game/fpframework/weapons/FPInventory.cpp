/*
 * Keeps the player's weapon records in groups of slots and shows one matching weapon object under
 * the camera at a time. Keys, the wheel and outside callers choose a slot; its record's id leads
 * to the object carrying the same record, and a routine puts the old object away before showing
 * the new one. Dropping empties the slot, hides the object if it was in hand and throws a copy of
 * the drop template. One flag for switching and one for dropping refuse overlapping requests,
 * which are not queued.
 */
#include "fpframework/weapons/FPInventory.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/input/UInput.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/HUDManager.h"
#include "fpframework/utility/Extension.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"

namespace Korvane {
namespace {
constexpr const char* kNone = "None";  // no candidate

// Finds the interface by casting each component in turn. Null means the weapon has no put-away
// animation, and callers then hide it without waiting.
IWeaponAnimatorCallbacks* AnimatorOf(engine::Transform* weapon) {
    if (!weapon) return nullptr;
    for (engine::Component* c : weapon->GetGameObject()->GetComponents<engine::Component>())
        if (auto* a = dynamic_cast<IWeaponAnimatorCallbacks*>(c)) return a;
    return nullptr;
}
}  // namespace

Weapon::Weapon() {
    // From the engine's generator, so headless runs stay repeatable.
    char text[37];
    // Each value stays within 0 to 255, so it prints as exactly two digits: 32 digits, 4 dashes
    // and the terminator fill the 37 characters.
    unsigned v[16];
    for (unsigned& b : v) b = static_cast<unsigned>(engine::Random::RangeInclusive(0, 255));
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                  v[14], v[15]);
    id = text;
}

void FPInventory::Start() {
    FindStartWeapon();
    // The map holds slot positions, not weapons, so adding or dropping a weapon needs no rebuild;
    // changing keys or the slot layout does.
    cacheKeyData = FillCacheKeyData(inventoryGroups);
}

void FPInventory::Update() {
    SelectWeaponByKey();
    SelectWeaponByMouseWheel();
    if (UInput::GetButtonDown("DropWeapon")) DropWeapon();
}

// Walks the camera's direct children and keeps the first active one tagged "Weapon" as the weapon
// in hand. Every other tagged child is switched off, so two weapons left active in the scene still
// start as one.
void FPInventory::FindStartWeapon() {
    engine::Transform* cam = _FPSCamera.Get();
    if (!cam) return;
    for (int i = 0; i < cam->ChildCount(); ++i) {
        engine::Transform* child = cam->GetChild(i);
        if (!child->GetGameObject()->CompareTag("Weapon")) continue;
        if (child->GetGameObject()->ActiveSelf() && !activeWeapon.Get()) {
            activeWeapon = child;
            if (auto record = RecordOf(child)) {
                auto [g, s] = GetIndexes(record->id, record->group);
                activeGroupIndex = g;
                activeWeaponIndex = s;
            }
        } else {
            child->GetGameObject()->SetActive(false);
        }
    }
    if (activeWeapon.Get()) ShowOnHUD();
}

std::map<engine::KeyCode, std::pair<int, int>> FPInventory::FillCacheKeyData(
    const std::vector<InventoryGroup>& groups) {
    std::map<engine::KeyCode, std::pair<int, int>> map;
    // A key used twice keeps its first slot.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        for (int j = 0; j < static_cast<int>(groups[i].inventorySlots.size()); ++j)
            map.emplace(groups[i].inventorySlots[j].key, std::make_pair(i, j));
    return map;
}

void FPInventory::InitializeInventoryGroup(std::vector<InventoryGroup> groups) {
    // Old positions may lie outside the new groups, and the stepping methods index the groups
    // without a check.
    activeGroupIndex = activeWeaponIndex = 0;
    inventoryGroups = std::move(groups);
    cacheKeyData = FillCacheKeyData(inventoryGroups);
}

// Null for a null transform, for an object without an identifier, and for an identifier without a
// record.
std::shared_ptr<Weapon> FPInventory::RecordOf(engine::Transform* weapon) const {
    if (!weapon) return nullptr;
    auto* identifier = weapon->GetGameObject()->GetComponent<WeaponIdentifier>();
    return identifier ? identifier->weapon : nullptr;
}

// Bounds-checked access; callers rely on the null result, for instance when an empty group makes
// its last slot -1. The pointer holds only until the group or slot vectors change.
InventorySlot* FPInventory::Slot(int group, int slot) {
    if (group < 0 || group >= static_cast<int>(inventoryGroups.size())) return nullptr;
    auto& slots = inventoryGroups[group].inventorySlots;
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    return &slots[slot];
}

// Reads activeWeapon, so it has to run after the switch was requested; if that was refused, it
// shows the weapon still in hand.
void FPInventory::ShowOnHUD() {
    auto record = RecordOf(activeWeapon.Get());
    if (!record) return;
    if (auto* ui = UI::GameUIManager::Instance())
        if (auto hud = ui->_HUDManager()) hud->WeaponProcessing(record->displayName, record->image);
}

void FPInventory::SelectWeaponByKey() {
    // A key pressed while a switch runs is ignored rather than remembered.
    if (!engine::Input::AnyKeyDown() || weaponAnimationCoroutineIsRunning) return;
    auto it = cacheKeyData.find(Utility::Extension::GetPressedKey());
    if (it == cacheKeyData.end()) return;
    InventorySlot* slot = Slot(it->second.first, it->second.second);
    // Pressing the key of the weapon already in hand does nothing, so it is not put away and drawn
    // again.
    if (!slot || !slot->weapon || slot->weapon == RecordOf(activeWeapon.Get())) return;
    ActivateWeapon(slot->weapon->id);
    ShowOnHUD();
}

void FPInventory::SelectWeaponByMouseWheel() {
    float wheel = UInput::GetAxis("Mouse Wheel");
    if (wheel == 0 || weaponAnimationCoroutineIsRunning) return;
    // This call already moves the selection; ActivateWeapon then sets it again from the record's
    // own position.
    engine::Transform* next = wheel > 0 ? GetNextWeapon() : GetPreviousWeapon();
    if (!next) return;
    if (auto record = RecordOf(next)) ActivateWeapon(record->id);
    ShowOnHUD();
}

// Steps the selection itself, then returns the object found there. With groups of two and one
// filled slots it runs (0,0), (0,1), (1,0) and back to (0,0). An empty slot ahead is not skipped:
// the selection stays and the result is null.
engine::Transform* FPInventory::GetNextWeapon() {
    std::string candidate = kNone;
    int groups = static_cast<int>(inventoryGroups.size());
    if (groups == 0) return nullptr;
    int slots = static_cast<int>(inventoryGroups[activeGroupIndex].inventorySlots.size());
    if (activeWeaponIndex < slots - 1) {
        if (InventorySlot* s = Slot(activeGroupIndex, activeWeaponIndex + 1); s && s->weapon) {
            candidate = s->weapon->id;
            ++activeWeaponIndex;
        }
    } else if (activeGroupIndex < groups - 1) {
        if (InventorySlot* s = Slot(activeGroupIndex + 1, 0); s && s->weapon) {
            candidate = s->weapon->id;
            ++activeGroupIndex;
            activeWeaponIndex = 0;
        }
    } else if (InventorySlot* s = Slot(0, 0); s && s->weapon) {
        candidate = s->weapon->id;
        activeGroupIndex = activeWeaponIndex = 0;
    }
    return candidate == kNone ? nullptr : GetWeapon(candidate);
}

// The mirror of GetNextWeapon: with the same two groups it runs (0,0), (1,0), (0,1), (0,0). It too
// moves the selection, and only onto a filled slot.
engine::Transform* FPInventory::GetPreviousWeapon() {
    std::string candidate = kNone;
    int groups = static_cast<int>(inventoryGroups.size());
    if (groups == 0) return nullptr;
    if (activeWeaponIndex - 1 >= 0) {
        if (InventorySlot* s = Slot(activeGroupIndex, activeWeaponIndex - 1); s && s->weapon) {
            candidate = s->weapon->id;
            --activeWeaponIndex;
        }
    } else if (activeGroupIndex - 1 >= 0) {
        int last = static_cast<int>(inventoryGroups[activeGroupIndex - 1].inventorySlots.size()) - 1;
        // An empty group makes last -1, which Slot answers with null, so the selection stays put.
        if (InventorySlot* s = Slot(activeGroupIndex - 1, last); s && s->weapon) {
            candidate = s->weapon->id;
            --activeGroupIndex;
            activeWeaponIndex = last;
        }
    } else {
        int last = static_cast<int>(inventoryGroups[groups - 1].inventorySlots.size()) - 1;
        if (InventorySlot* s = Slot(groups - 1, last); s && s->weapon) {
            candidate = s->weapon->id;
            activeGroupIndex = groups - 1;
            activeWeaponIndex = last;
        }
    }
    return candidate == kNone ? nullptr : GetWeapon(candidate);
}

// Works out the target without touching the selection and commits it only once the switch has been
// accepted, unlike GetNextWeapon, which moves first.
void FPInventory::ActivateNextWeapon() {
    int groups = static_cast<int>(inventoryGroups.size());
    if (groups == 0) return;
    int slots = static_cast<int>(inventoryGroups[activeGroupIndex].inventorySlots.size());
    std::pair<int, int> target = activeWeaponIndex < slots - 1
                                     ? std::make_pair(activeGroupIndex, activeWeaponIndex + 1)
                                 : activeGroupIndex < groups - 1 ? std::make_pair(activeGroupIndex + 1, 0)
                                                                 : std::make_pair(0, 0);
    // An empty target slot ends the step; no further slot is tried.
    InventorySlot* s = Slot(target.first, target.second);
    if (!s || !s->weapon) return;
    engine::Transform* next = GetWeapon(s->weapon->id);
    if (!WeaponAnimationProcessing(activeWeapon.Get(), next)) return;
    activeGroupIndex = target.first;
    activeWeaponIndex = target.second;
    activeWeapon = next;
}

// Same order as ActivateNextWeapon: find the target, start the switch, then commit. Before the
// first slot of a group comes the last slot of the group before it, and before the very first slot
// the last slot of the last group.
void FPInventory::ActivatePreviousWeapon() {
    int groups = static_cast<int>(inventoryGroups.size());
    if (groups == 0) return;
    std::pair<int, int> target;
    if (activeWeaponIndex - 1 >= 0)
        target = {activeGroupIndex, activeWeaponIndex - 1};
    else if (activeGroupIndex - 1 >= 0)
        target = {activeGroupIndex - 1,
                  static_cast<int>(inventoryGroups[activeGroupIndex - 1].inventorySlots.size()) - 1};
    else
        target = {groups - 1, static_cast<int>(inventoryGroups[groups - 1].inventorySlots.size()) - 1};
    InventorySlot* s = Slot(target.first, target.second);
    if (!s || !s->weapon) return;
    engine::Transform* next = GetWeapon(s->weapon->id);
    if (!WeaponAnimationProcessing(activeWeapon.Get(), next)) return;
    activeGroupIndex = target.first;
    activeWeaponIndex = target.second;
    activeWeapon = next;
}

void FPInventory::ActivateWeapon(const std::string& id) {
    engine::Transform* next = GetWeapon(id);
    if (!next) return;
    // Needs no null check, as GetWeapon by id only matches identifiers that hold a record.
    auto record = RecordOf(next);
    auto [g, s] = GetIndexes(record->id, record->group);
    // A refused switch leaves the selection naming what is shown.
    if (!WeaponAnimationProcessing(activeWeapon.Get(), next)) return;
    activeWeapon = next;
    activeGroupIndex = g;
    activeWeaponIndex = s;
}

// Shows activeWeapon again with nothing to put away first. This undoes DeactivateWeapon, which
// hides the weapon but leaves activeWeapon and the indexes as they were.
void FPInventory::ActivateLastWeapon() { WeaponAnimationProcessing(nullptr, activeWeapon.Get()); }

void FPInventory::DeactivateWeapon() {
    if (activeWeapon.Get()) WeaponAnimationProcessing(activeWeapon.Get(), nullptr);
}

void FPInventory::DeactivateWeapon(const std::string& id) {
    if (engine::Transform* w = GetWeapon(id)) WeaponAnimationProcessing(w, nullptr);
}

// Counts all children of the camera, weapons or not, so this index is unrelated to the group and
// slot indexes.
engine::Transform* FPInventory::GetWeapon(int index) {
    engine::Transform* cam = _FPSCamera.Get();
    if (!cam || index < 0 || index >= cam->ChildCount()) return nullptr;
    return cam->GetChild(index);
}

engine::Transform* FPInventory::GetWeapon(const std::string& id) {
    engine::Transform* cam = _FPSCamera.Get();
    if (!cam) return nullptr;
    // Weapons not in hand are inactive, so the search has to cover inactive children as well.
    for (WeaponIdentifier* w : cam->GetGameObject()->GetComponentsInChildren<WeaponIdentifier>(true))
        if (w->weapon && w->weapon->id == id) return w->GetTransform();
    return nullptr;
}

// Returns group and slot. (0,0) stands both for the first slot and for "not found", so a caller
// cannot tell them apart.
std::pair<int, int> FPInventory::GetIndexes(const std::string& id, const std::string& group) const {
    for (int i = 0; i < static_cast<int>(inventoryGroups.size()); ++i) {
        if (inventoryGroups[i].name != group) continue;
        const auto& slots = inventoryGroups[i].inventorySlots;
        for (int j = 0; j < static_cast<int>(slots.size()); ++j)
            if (slots[j].weapon && slots[j].weapon->id == id) return {i, j};
    }
    return {0, 0};
}

std::pair<int, int> FPInventory::GetIndexes(const std::string& id) const {
    for (int i = 0; i < static_cast<int>(inventoryGroups.size()); ++i) {
        const auto& slots = inventoryGroups[i].inventorySlots;
        for (int j = 0; j < static_cast<int>(slots.size()); ++j)
            if (slots[j].weapon && slots[j].weapon->id == id) return {i, j};
    }
    return {0, 0};
}

void FPInventory::AddWeapon(std::shared_ptr<Weapon> weapon) {
    if (!weapon) return;
    // Compares record pointers, not ids: the same record is refused a second time, while a
    // separate record with equal text is let in.
    if (!allowMultipleIdenticalWeapons)
        for (const auto& g : inventoryGroups)
            for (const auto& s : g.inventorySlots)
                if (s.weapon == weapon) return;
    for (auto& g : inventoryGroups) {
        // A weapon whose group name matches no group with slots is not added.
        if (g.name != weapon->group || g.inventorySlots.empty()) continue;
        InventorySlot* taken = nullptr;
        for (auto& s : g.inventorySlots)
            if (!s.weapon) {
                taken = &s;
                break;
            }
        if (!taken) {
            // A full group gives up its last slot: with three taken slots, the third weapon is
            // dropped and the new one takes its place.
            taken = &g.inventorySlots.back();
            if (taken->weapon) DropWeapon(taken->weapon->id);
        }
        taken->weapon = weapon;
        // The slot is filled first so that GetIndexes can find the new position. Without an object
        // for this id under the camera, the weapon is stored but not drawn.
        ActivateWeapon(weapon->id);
        return;
    }
}

void FPInventory::DropWeapon() {
    if (auto record = RecordOf(activeWeapon.Get())) DropWeaponProcessing(record->id);
}

void FPInventory::DropWeapon(const std::string& id) { DropWeaponProcessing(id); }

bool FPInventory::WeaponAnimationProcessing(engine::Transform* currentWeapon, engine::Transform* newWeapon) {
    if (weaponAnimationCoroutineIsRunning) return false;
    StartRoutine(WeaponAnimationProcessingCoroutine(currentWeapon, newWeapon));
    return true;
}

// Takes references rather than raw pointers, because either weapon may be destroyed during the
// wait.
engine::Routine FPInventory::WeaponAnimationProcessingCoroutine(engine::Ref<engine::Transform> current,
                                                                engine::Ref<engine::Transform> next) {
    weaponAnimationCoroutineIsRunning = true;
    // A current weapon that is already hidden skips the animation and the wait.
    if (engine::Transform* c = current.Get(); c && c->GetGameObject()->ActiveSelf()) {
        if (IWeaponAnimatorCallbacks* a = AnimatorOf(c)) {
            a->PutAway();
            co_await engine::WaitSeconds(a->GetPutAwayTime());
        }
        // Looked up again, since the pointer from before the wait may no longer be valid.
        if ((c = current.Get())) c->GetGameObject()->SetActive(false);
    }
    if (engine::Transform* n = next.Get()) n->GetGameObject()->SetActive(true);
    // Nothing else clears this flag, so a path that left early without clearing it would block
    // every later switch.
    weaponAnimationCoroutineIsRunning = false;
}

void FPInventory::DropWeaponProcessing(const std::string& id) {
    // A second drop during a running one is refused, not queued.
    if (weaponDropCoroutineIsRunning) return;
    StartRoutine(DropWeaponProcessingCoroutine(id));
}

// The id is taken by value: the caller's string may belong to the very record whose slot is
// cleared below, and the routine can outlast it.
engine::Routine FPInventory::DropWeaponProcessingCoroutine(std::string id) {
    weaponDropCoroutineIsRunning = true;
    engine::Ref<engine::Transform> weapon = GetWeapon(id);
    auto record = RecordOf(weapon.Get());
    std::string drop = record ? record->drop : std::string();
    // Slots are freed before the put-away wait, so the weapon already counts as gone while its
    // animation plays. Every slot of the group holding this id is emptied.
    if (record)
        for (auto& g : inventoryGroups)
            if (g.name == record->group)
                for (auto& s : g.inventorySlots)
                    if (s.weapon && s.weapon->id == id) s.weapon.reset();
    // Only the weapon in hand is animated and hidden; one dropped from another slot goes straight
    // to the throw.
    if (engine::Transform* w = weapon.Get(); w && w == activeWeapon.Get()) {
        if (IWeaponAnimatorCallbacks* a = AnimatorOf(w)) {
            a->PutAway();
            co_await engine::WaitSeconds(a->GetPutAwayTime());
        }
        // Without an animation interface it is hidden at once, so no copy shows beside the drop.
        if ((w = weapon.Get())) w->GetGameObject()->SetActive(false);
    }
    // The thrown object is a separate copy. The one under the camera is kept, so adding the same
    // record again can show it once more.
    if (!drop.empty() && engine::Templates::Has(drop)) {
        engine::Transform* t = GetTransform();
        glm::vec3 forward = t->Forward();
        // Appears half a unit ahead, unrotated: from (0,1,0) facing (0,0,1) it starts at
        // (0,1,0.5).
        engine::GameObject* copy =
            engine::Templates::Instantiate(drop, t->Position() + 0.5f * forward, glm::quat(1, 0, 0, 0));
        // The throw needs a rigidbody on the copy; without one it simply stays where it was
        // placed.
        if (copy)
            if (auto* rb = copy->GetComponent<engine::Rigidbody>())
                rb->AddForce(dropThrowForce * forward, engine::ForceMode::Impulse);
    }
    weaponDropCoroutineIsRunning = false;
}

}  // namespace Korvane
