/*
 * Passes item data to the cell's single item widget and turns pointer events into calls on the
 * equipment panel. An item id of -1 means empty: the widget is deactivated but kept for the next
 * fill. Widget and panel are looked up on first use and then cached.
 */
#include "menu/progression/Inventory.h"

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "menu/progression/InventoryItem.h"
#include "menu/progression/UIEquipmentPanel.h"

// Starts the cell empty. An index set before this runs is replaced by 0 unless isEquipment is
// already set.
void Inventory::Awake() { InitInventoryItem(0, -1, 1); }

InventoryItem* Inventory::Item() {
    if (!inventoryItem) inventoryItem = GetGameObject()->GetComponentInChildren<InventoryItem>(true);
    return inventoryItem.Get();
}

UIEquipmentPanel* Inventory::equipPanel() {
    if (!panel_) panel_ = GetGameObject()->GetComponentInParent<UIEquipmentPanel>();
    if (!panel_) {
        auto all = engine::FindObjectsOfType<UIEquipmentPanel>(true);
        if (!all.empty()) panel_ = all.front();
    }
    return panel_.Get();
}

void Inventory::InitInventoryItem(int index, int itemId, int itemStar) {
    // Set before the empty check, so emptying a cell updates its index too; callers that only want
    // it cleared pass its present index.
    if (!isEquipment) inventoryIndex = index;
    InventoryItem* item = Item();
    if (!item) return;
    if (itemId == -1) {
        item->GetGameObject()->SetActive(false);
        return;
    }
    item->GetGameObject()->SetActive(true);
    item->InitInventoryItem(itemId, itemStar);
}

void Inventory::InitInventoryItem(int itemId, int itemStar, float p1, float p2, float p3, float p4) {
    InventoryItem* item = Item();
    if (!item) return;
    if (itemId == -1) {
        item->GetGameObject()->SetActive(false);
        return;
    }
    item->GetGameObject()->SetActive(true);
    item->InitInventoryItem(itemId, itemStar, p1, p2, p3, p4);
}

// Copies from the source and leaves it as it was; after a move the caller has to empty the source
// cell.
void Inventory::SetInventoryItem(InventoryItem* from) {
    InventoryItem* item = Item();
    if (!item || !from) return;
    item->GetGameObject()->SetActive(true);
    item->SetInventoryItem(*from);
}

void Inventory::OnPointerClick(engine::PointerEventData&) {
    if (UIEquipmentPanel* p = equipPanel()) p->HideItemInfo();
}

void Inventory::OnPointerDown(engine::PointerEventData&) {
    if (UIEquipmentPanel* p = equipPanel()) p->HideTutorial();
}
