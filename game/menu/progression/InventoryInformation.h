// InventoryInformation: one entry of the equipment catalogue: the equipment row, its icon, its
// equipment-skill row (if any) and that skill's icon.
#pragma once
#include <memory>

class EquipData;
class EquipskillData;
namespace engine {
struct Sprite;
}

struct InventoryInformation {
    std::shared_ptr<EquipData> equipData;
    std::shared_ptr<engine::Sprite> equipIconSprite;
    std::shared_ptr<EquipskillData> equipskillData;
    std::shared_ptr<engine::Sprite> equipSkillIconSprite;
};
