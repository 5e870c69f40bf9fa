// UISelectWeaponPanel: the gun switch list the battle HUD's gun button opens, in both modes.
// One row per owned gun with its icon, level, name and bullets left; picking another row
// switches the held gun and closes the list. The battle stands paused while it is open.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class SaveData;
class GunData;

// One row of the list.
struct HeroGunItem {
    engine::Ref<engine::GameObject> Item, Select, btn_Click, BulletPool;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> level, Name, BulletNum;
    int ID = 0;
    int num = 0;  // the clip size last computed
};

class UISelectWeaponPanel : public UIBase {
public:
    static constexpr const char* TemplatePath = "Prefabs/UIPanelType/UISelectWeaponPanel";
    static void RegisterTemplate();

    engine::Ref<engine::GameObject> btn_Back, Content, Item, SelectBg, scroll;
    SaveData* save = nullptr;
    int EnterTime = 0;
    std::vector<std::shared_ptr<GunData>> gunDatas;
    glm::vec3 InitPos{0.f};
    glm::vec3 AddPos{1000.f, 0.f, 0.f};
    std::vector<int> GunList;
    bool isClose = false;
    std::vector<std::shared_ptr<HeroGunItem>> obj_Pool;
    std::shared_ptr<HeroGunItem> select_Obj;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void AddGunIndex();
    void FirstItem();
    void AddContent(int id);
    void ComputeNewGun();
    void Fresh();
    void ClickItem(const std::shared_ptr<HeroGunItem>& item);
    void closePanel();
    engine::Routine waitToClosePanel();
    int GetBulletSize(int id) const;

private:
    bool Owned(size_t position) const;
    // The gun the hero holds as the battle began: the Hero-mode gun or the main gun.
    int HeldGun() const;
    // Fills `row` for gun `id` and binds its button.
    void FillRow(const std::shared_ptr<HeroGunItem>& row, int id);
    static std::shared_ptr<HeroGunItem> RowOf(engine::GameObject* item);
    bool backBound_ = false;
};
