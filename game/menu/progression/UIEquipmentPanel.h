// UIEquipmentPanel: the equipment screen. Eight equip slots and a bag of cells hold equipment
// items; the summed attributes of the equipped items and their skill icons, and an information
// box for the selected item with strengthen and sell. Items are moved, swapped and merged by
// dragging (InventoryItem); every change writes the affected cells to the save at once.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/OneEquipData.h"
#include "foundation/UIBase.h"
#include "menu/progression/InventoryInformation.h"

class Inventory;
class InventoryItem;
class SaveData;
namespace engine {
class ParticleSystem;
}

class UIEquipmentPanel : public UIBase {
public:
    // Cells.
    std::vector<engine::Ref<Inventory>> allEquipments;   // slots 0 to 7 (indexes 1000 to 1007)
    std::vector<engine::Ref<Inventory>> allInventories;  // bag cells; cell 0 is the template cell
    engine::Ref<Inventory> firstInventory, InventoryItemInfo;
    engine::Ref<engine::GameObject> inventoryItemParent;

    std::vector<InventoryInformation> equipDatas;
    int inventoryNum = 36;
    int currentSelectInventoryIndex = -1;
    std::vector<OneEquipData> oldEquipDatas;
    std::vector<int> skillIndexs;
    std::vector<std::shared_ptr<engine::Sprite>> skillSprites;
    std::vector<engine::Ref<engine::GameObject>> skillIcons;
    engine::Ref<engine::Image> firstSkillIcon;

    // Effects, the hand and the merge animation.
    std::vector<engine::Ref<engine::ParticleSystem>> particleBlendPool;
    engine::Ref<engine::ParticleSystem> particleBlend, particleStrengthen, particleSell;
    std::vector<engine::Ref<engine::GameObject>> blendItemPool, tutorialhandPool;
    engine::Ref<engine::GameObject> blendItem, firstTutorialHand;
    engine::Tween tween;
    glm::vec3 posStart{0.f}, posEnd{0.f};
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<InventoryItem> followItem;  // the floating item under the finger while dragging

    // Information box and totals.
    engine::Ref<engine::GameObject> inventoryInfoPanel;
    std::array<engine::Ref<engine::Text>, 4> text_InfoName{}, text_InfoValue{};
    engine::Ref<engine::Text> text_StrengthenPrice, text_SellPrice;
    engine::Ref<engine::Image> image_SkillIcon;
    engine::Ref<engine::Text> text_SkillName1, text_SkillName2, text_SkillValue1, text_SkillValue2;
    std::array<engine::Ref<engine::Text>, 4> text_TotalName{}, text_TotalValue{};

    // Controls and backgrounds.
    engine::Ref<engine::GameObject> btn_Back, btn_Strengthen, btn_Sell, scrollBar, panelBg, characterBg,
        bagBg;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    SaveData* Save = nullptr;

    // Used by the cells and items.
    bool TryGetInformationById(int Id) const;
    InventoryInformation GetInformationById(int Id) const;
    void SaveEquipData(Inventory* itemInventory);
    void ShowItemInfo(int inventoryIndex, InventoryItem* item);
    void ShowItemInfo(InventoryItem* item);
    void HideItemInfo();
    void UpdateCharacterStatus();
    void ChangeFightPower(int value);
    void PlayBlendAnimation(glm::vec3 position, std::shared_ptr<engine::Sprite> iconL,
                            std::shared_ptr<engine::Sprite> iconR, InventoryItem* target);
    void HideTutorial();

    void InitPanel();
    void SetContent();
    void LoadEquipSaveData();
    void Strengthen();
    void Sell();
    void ShowStrengthenEffect();
    void ShowSellEffect();
    void ShowBlendEffect(glm::vec3 position);
    void ShowTutorial();
    void ClosePanel();
    void AddNewItem(int itemId, int itemStar);
    void SaveNewEquipData(int num);
    // The item of the selected cell, or none.
    InventoryItem* SelectedItem();

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void GetEquipDatas();
    engine::Routine OpenTutorial();
    engine::Routine waitForChangeUpdateState();
    void DrawSkillLines(const InventoryItem& item, bool withSeconds);
    bool StrengthenPlaying() const;
    bool setUp_ = false;
};
