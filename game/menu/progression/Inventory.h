// Inventory: one cell of the equipment screen (an equip slot, a bag cell or the information box's
// preview cell). It owns one item widget, shown while the cell holds an item.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

class InventoryItem;
class UIEquipmentPanel;

class Inventory : public engine::Component,
                  public engine::PointerClickHandler,
                  public engine::PointerDownHandler {
public:
    int inventoryIndex = 1;  // bag position, 1000 + slot, or -1 for the preview cell
    engine::Ref<InventoryItem> inventoryItem;
    bool isEquipment = false;  // slot cells never change their index

    void InitInventoryItem(int index, int itemId, int itemStar);
    void InitInventoryItem(int itemId, int itemStar, float propertyValue1, float propertyValue2,
                           float propertyValue3, float propertyValue4);
    void SetInventoryItem(InventoryItem* item);
    // The item widget, found among the children when not set.
    InventoryItem* Item();
    UIEquipmentPanel* equipPanel();

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    engine::Ref<UIEquipmentPanel> panel_;
};
