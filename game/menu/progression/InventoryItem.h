// InventoryItem: the item widget of a cell: equipment id, star (1 to 5), four property values,
// prices and two skill lines. A click selects it; a drag moves it to another cell, swaps it with
// another item, or merges it into a twin of the same equipment and star.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "menu/progression/InventoryInformation.h"

class Inventory;
class UIEquipmentPanel;
namespace engine {
class RectTransform;
}

class InventoryItem : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerClickHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
public:
    InventoryInformation information;
    int star = 1;
    engine::Ref<engine::Image> firstStar, maxSign, img_Icon;
    engine::Ref<engine::GameObject> starParent;
    std::vector<engine::Ref<engine::GameObject>> stars;
    float currentPropertyValue1 = 0, currentPropertyValue2 = 0, currentPropertyValue3 = 0,
          currentPropertyValue4 = 0;
    int currentStrengthenPrice = 0, currentSellPrice = 0;
    std::vector<float> skillDatas;
    float skillMaxCD = 0, skillMinCD = 0, currentSkillCD = 0;
    std::string currentShowSkillName1, currentShowSkillName2;
    float currentShowSkillValue1 = 0, currentShowSkillValue2 = 0;
    engine::Ref<InventoryItem> followMouseItem;
    engine::Ref<engine::RectTransform> canvasRect;

    void InitInventoryItem(int itemId, int itemStar);
    void InitInventoryItem(int itemId, int itemStar, float propertyValue1, float propertyValue2,
                           float propertyValue3, float propertyValue4);
    void SetInventoryItem(const InventoryItem& item);
    void SetInventoryItem(int itemId, int itemStar, float propertyValue1, float propertyValue2,
                          float propertyValue3, float propertyValue4, int strengthPrice, int sellPrice,
                          float skillCDmin, float skillCDmax, float skillCD, const std::string& skillName1,
                          const std::string& skillName2, float skillValue1, float skillValue2);
    void GetSkillValue();
    void Strengthen();
    void UpStar(float propertyValue1, float propertyValue2, float propertyValue3, float propertyValue4);
    void HideThis();
    void ShowThis();
    bool Shown() const { return GetGameObject()->ActiveSelf(); }
    int EquipId() const;
    UIEquipmentPanel* equipPanel();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Fight power an equipped item of that star adds.
    static int PowerOfStar(int star);
    // One decimal, halves to the even digit.
    static float Round1(float v);

private:
    // The common first steps of every fill; false when the id is not in the catalogue.
    bool Prepare(int itemId, int itemStar);
    void DrawStars();
    Inventory* Cell() const;
    engine::Ref<UIEquipmentPanel> panel_;
};
