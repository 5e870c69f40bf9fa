// WeaponItem: one row of the stage tab's weapon carousel: a gun with its stars, name and level,
// owned (tappable, makes it the main gun) or locked (with the level that wins it).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GunData;

class WeaponItem : public engine::Component {
public:
    // The row's references, copied once per row object.
    struct WeaponContent {
        engine::Ref<engine::Text> text_level, text_name;
        engine::Ref<engine::Image> sprite_gun;
        engine::Ref<engine::GameObject> star;
        std::vector<engine::Ref<engine::GameObject>> starpool;
        int index = 0;  // the id of the gun shown
        int Lv = 0;     // the level shown
    };

    engine::Ref<engine::Text> text_Level, text_Name, text_lockName, text_lockMission;
    engine::Ref<engine::Image> sprite_Gun, sprite_LockGun;
    engine::Ref<engine::GameObject> Star, Obj, Select, _lockPanel;
    std::vector<engine::Ref<engine::GameObject>> starPool;

    std::shared_ptr<GunData> gunData;
    int Index = 0;
    WeaponContent ThisWeapon;

    void Init();
    void SetItemData(int itemIndex, const std::vector<std::shared_ptr<GunData>>& data);
    void LockWeapon();
    void UnlockWeapon();
    void FreshLevel();
    int GunID() const { return ThisWeapon.index; }
    void SelectWeaponClick();

    // Registers the row template "Prefabs/Lobby/WeaponBg".
    static void RegisterTemplate();
    static constexpr const char* kTemplate = "Prefabs/Lobby/WeaponBg";
};
