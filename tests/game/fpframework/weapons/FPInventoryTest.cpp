/*
 * Checks how an inventory selects, switches, wheels through and replaces weapons held in groups of
 * key-bound slots. A weapon exists twice: as a shared record in a slot and as an object under the
 * camera, linked by a WeaponIdentifier. Tests build the weapon objects first, then the inventory
 * with their records, and compare the selection with the objects' active flags. The two can differ
 * for a while, because the selection moves at once while the old weapon is still being put away.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "fpframework/weapons/FPInventory.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"
#include "game/fpframework/FPWorld.h"

namespace {

using Korvane::FPInventory;
using Korvane::Weapon;

// A weapon animation that takes 0.4 s to put away.
class SlowPutAway : public engine::Component, public Korvane::IWeaponAnimatorCallbacks {
public:
    int putAways = 0;
    // Does no more than count; the 0.4 s below is what holds up a switch away from this weapon.
    void PutAway() override { ++putAways; }
    float GetTakeTime() override { return 0.3f; }
    float GetPutAwayTime() override { return 0.4f; }
    std::vector<Korvane::PlayerState> ActiveState() override { return {}; }
    std::vector<Korvane::PlayerState> FullActiveState() override { return {}; }
};

class FPInventoryTest : public FPWorld {
protected:
    // The camera hangs under the player because weapons are parented to it, and MakeInventory
    // later toggles the player as a whole.
    void SetUp() override {
        FPWorld::SetUp();
        player = engine::GameObject::Create("Player");
        camera = engine::GameObject::Create("FPCamera")->GetTransform();
        camera->SetParent(player->GetTransform());
    }
    // Call this before MakeInventory for weapons that should be found at start. The drop path is
    // built from the name, so "Rifle" gives "Test/RiflePickUp", the template key the drop test
    // registers. Without the animated flag there is no put-away time to wait for.
    std::shared_ptr<Weapon> MakeWeapon(const std::string& name, const std::string& group, bool active,
                                       bool animated = false) {
        auto w = std::make_shared<Weapon>();
        w->displayName = name;
        w->group = group;
        w->drop = "Test/" + name + "PickUp";
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("Weapon");
        go->GetTransform()->SetParent(camera);
        go->AddComponent<Korvane::WeaponIdentifier>()->weapon = w;
        if (animated) go->AddComponent<SlowPutAway>();
        go->SetActive(active);
        return w;
    }
    // The player is switched off while the component is added, so the camera and groups are set
    // before it becomes active. The step then lets it start, and callers get an inventory that
    // already has its selection.
    FPInventory* MakeInventory(std::vector<Korvane::InventoryGroup> groups) {
        player->SetActive(false);
        auto* inv = player->AddComponent<FPInventory>();
        inv->_FPSCamera = camera;
        inv->inventoryGroups = std::move(groups);
        player->SetActive(true);
        Step();
        return inv;
    }
    // Reads the object's own flag and ignores its parents. A null transform counts as not shown.
    static bool Shown(engine::Transform* t) { return t && t->GetGameObject()->ActiveSelf(); }
    engine::GameObject* player = nullptr;
    engine::Transform* camera = nullptr;
};

// Both weapons begin active, so the start has to choose: the first slot's rifle stays and the
// shotgun is hidden.
TEST_F(FPInventoryTest, StartKeepsTheFirstActiveWeaponAndIdsAreGuids) {
    auto rifle = MakeWeapon("Rifle", "Primary", true);
    auto shotgun = MakeWeapon("Shotgun", "Primary", true);
    FPInventory* inv =
        MakeInventory({{"Primary", {{engine::KeyCode::Alpha1, rifle}, {engine::KeyCode::Alpha2, shotgun}}}});
    EXPECT_EQ(inv->GetActiveWeapon(), inv->GetWeapon(rifle->id));
    EXPECT_TRUE(Shown(inv->GetWeapon(rifle->id)));
    EXPECT_FALSE(Shown(inv->GetWeapon(shotgun->id)));
    EXPECT_EQ(rifle->id.size(), 36u);
    // A GUID in text form has 36 characters, with its first dash after eight digits.
    EXPECT_EQ(rifle->id[8], '-');
    EXPECT_NE(rifle->id, shotgun->id);
    // An index equal to the child count is one past the last weapon and yields null.
    EXPECT_EQ(inv->GetWeapon(camera->ChildCount()), nullptr);
    // The cache maps a key to its group and slot: Alpha2 is group 0, slot 1.
    EXPECT_EQ(inv->CacheKeyData().at(engine::KeyCode::Alpha2), std::make_pair(0, 1));
}

TEST_F(FPInventoryTest, KeySwitchPutsAwayThenShowsAndRefusesDuringTheSwitch) {
    auto rifle = MakeWeapon("Rifle", "Primary", true, true);
    auto shotgun = MakeWeapon("Shotgun", "Primary", false);
    auto launcher = MakeWeapon("Launcher", "Heavy", false);
    FPInventory* inv =
        MakeInventory({{"Primary", {{engine::KeyCode::Alpha1, rifle}, {engine::KeyCode::Alpha2, shotgun}}},
                       {"Heavy", {{engine::KeyCode::Alpha3, launcher}}}});
    // The rifle needs 0.4 s, or 24 frames, to be put away, so one frame after the press the switch
    // is still running.
    In().PressKey(engine::KeyCode::Alpha2);
    Step();
    In().ReleaseKey(engine::KeyCode::Alpha2);
    EXPECT_TRUE(inv->Switching());
    EXPECT_TRUE(Shown(inv->GetWeapon(rifle->id)));  // still putting away
    inv->ActivateWeapon(launcher->id);              // refused: the selection stays
    // The selection is already the shotgun although the rifle is still visible.
    EXPECT_EQ(inv->GetActiveWeapon(), inv->GetWeapon(shotgun->id));
    // 30 frames are 0.5 s, enough for the rifle's 24.
    Step(30);
    EXPECT_FALSE(inv->Switching());
    EXPECT_FALSE(Shown(inv->GetWeapon(rifle->id)));
    EXPECT_TRUE(Shown(inv->GetWeapon(shotgun->id)));
    EXPECT_FALSE(Shown(inv->GetWeapon(launcher->id)));
    EXPECT_EQ(inv->ActiveWeaponIndex(), 1);
}

TEST_F(FPInventoryTest, WheelStepsStopAtAnEmptySlotAndASingleWeaponIsShownAgain) {
    auto a = MakeWeapon("A", "G", true);
    auto c = MakeWeapon("C", "G", false);
    FPInventory* inv = MakeInventory(
        {{"G",
          {{engine::KeyCode::Alpha1, a}, {engine::KeyCode::Alpha2, nullptr}, {engine::KeyCode::Alpha3, c}}}});
    // The step from slot 0 meets the empty slot 1: the result is null and the index stays at 0.
    EXPECT_EQ(inv->GetNextWeapon(), nullptr);
    EXPECT_EQ(inv->ActiveWeaponIndex(), 0);
    EXPECT_EQ(inv->GetPreviousWeapon(), inv->GetWeapon(c->id));  // wraps to the last slot
    // The getter itself moves the index, so the order of these calls matters.
    EXPECT_EQ(inv->ActiveWeaponIndex(), 2);
}

TEST_F(FPInventoryTest, SingleWeaponWheelsToItself) {
    auto a = MakeWeapon("A", "G", true);
    FPInventory* inv = MakeInventory({{"G", {{engine::KeyCode::Alpha1, a}}}});
    // With one slot, the next slot after 0 is 0 again.
    EXPECT_EQ(inv->GetNextWeapon(), inv->GetWeapon(a->id));
    inv->ActivateWeapon(a->id);
    Step(2);
    EXPECT_TRUE(Shown(inv->GetWeapon(a->id)));
}

TEST_F(FPInventoryTest, AddingToAFullGroupDropsItsLastAndIdenticalRecordsAreRefused) {
    int dropped = 0;
    engine::Templates::Register("Test/RiflePickUp", [&] {
        // Counting inside the factory shows how many pick-ups were really created.
        ++dropped;
        return engine::GameObject::Create("RiflePickUp");
    });
    auto rifle = MakeWeapon("Rifle", "Primary", true);
    auto shotgun = MakeWeapon("Shotgun", "Primary", false);
    FPInventory* inv = MakeInventory({{"Primary", {{engine::KeyCode::Alpha1, rifle}}}});
    inv->AddWeapon(rifle);  // already held
    Step(2);
    EXPECT_EQ(dropped, 0);
    // The group's one slot is taken, so the rifle is dropped to make room and the shotgun takes
    // slot 0.
    inv->AddWeapon(shotgun);
    Step(2);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(inv->inventoryGroups[0].inventorySlots[0].weapon, shotgun);
    EXPECT_FALSE(Shown(inv->GetWeapon(rifle->id)));  // no animation: hidden at once
    EXPECT_TRUE(Shown(inv->GetWeapon(shotgun->id)));
    inv->allowMultipleIdenticalWeapons = true;
    // With identical records allowed and an empty slot added, the same record goes into slot 1
    // while slot 0 keeps it too.
    inv->inventoryGroups[0].inventorySlots.push_back({engine::KeyCode::Alpha2, nullptr});
    inv->AddWeapon(shotgun);
    EXPECT_EQ(inv->inventoryGroups[0].inventorySlots[1].weapon, shotgun);
}

}  // namespace
