// UIWeaponPanel: the lobby's gun tab. One card per gun of the gun table, grouped by star; a card
// unlocks its gun for gold, upgrades it from level 0 to 10 with cards and money, and strengthens
// it in 50 gold steps of +3 % damage. Cards are built once (UIWeaponPanelCards.cpp holds the card
// drawing and the three purchases; UIWeaponPanelTemplate.cpp the template).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class GunData;
class LanguageData;
class SaveData;
namespace engine {
class ParticleSystem;
struct Sprite;
}  // namespace engine

class UIWeaponPanel : public UIBase {
public:
    // One gun card.
    class weaponInfo {
    public:
        engine::Ref<engine::GameObject> go, trans;
        engine::Ref<engine::GameObject> WeaponBg, PropParent, LvObj, NewObj, btn_Upgrade, btn_Power;
        engine::Ref<engine::Text> text_Level, text_Name, text_Upgrade;
        engine::Ref<engine::GameObject> block_SliderFillArea, light;
        engine::Ref<engine::Text> LeftText, RightText;
        std::vector<engine::Ref<engine::GameObject>> StarPool;
        engine::Ref<engine::Text> text_Money, text_AddPower, text_FireNum;
        engine::Ref<engine::GameObject> UnlockBg, LockButton;
        engine::Ref<engine::Text> text_LockMoney, text_Unlock, text_Tips;
        engine::Ref<engine::Image> GunIcon;
        int ID = 0;

        float SliderValue() const { return sliderValue_; }
        // Storing the value redraws the ten segments.
        void SetSliderValue(float v);

    private:
        float sliderValue_ = 0.f;
    };

    // One stat row of a card.
    struct PropRow {
        engine::Ref<engine::Image> ImageIcon;
        engine::Ref<engine::Text> TextName, TextNum;
        engine::Ref<engine::Slider> SliderNum, GreyNum;
    };

    engine::Ref<engine::GameObject> WeaponContent;
    std::shared_ptr<engine::Sprite> btn_sprite_Red, sprite_Green;
    engine::Ref<engine::ParticleSystem> LevelUpParticle, StrongParticle;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> btn_SuperWeapon, btn_Equipment;
    std::vector<std::shared_ptr<GunData>> gunDatas;
    std::vector<std::shared_ptr<weaponInfo>> weaponInfos;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    const std::array<std::string, 4> PropNameString{"Fire:", "Size:", "Speed:", "Reload:"};
    std::vector<PropRow> PropList;
    bool CanUpdate = true;
    int openTime = 0;
    int UpdateTime = 0;
    int cardNum = 0;
    SaveData* Save = nullptr;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void ClosePanel();

    void InitShow();
    void FreshCardNum(const std::shared_ptr<weaponInfo>& we);
    void FreshPos();
    void RemoveWeaponNew();
    std::string ShowNeedMoney(int id) const;
    int UpMoney(int id) const;
    void AddPropItem(engine::Transform* parent, int whitch);
    void FreshUpgrade(engine::Transform* parent, int whitch);
    void ShowStrongInfo(int level, engine::Text* text_GoldMoney, engine::Text* text_AddPower,
                        engine::Text* FireNum);
    void UnlockWeapon(const std::shared_ptr<weaponInfo>& weapon);
    void Upgrade(int id, engine::GameObject* go);
    void Strong(int id, engine::Text* text_GoldMoney, engine::Text* text_AddPower, engine::Text* FireNum,
                engine::Transform* tf);
    void ComputeMoney(engine::GameObject* tf);

    // The card of a gun id, or none.
    std::shared_ptr<weaponInfo> CardOf(int gunId) const;

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine waitForChangeUpdateState();
    // Reads the widgets of a fresh card.
    std::shared_ptr<weaponInfo> ReadCard(engine::GameObject* card) const;
    std::shared_ptr<weaponInfo> InfoOf(engine::GameObject* card) const;
    void FillRows(engine::Transform* parent, int whitch, bool grey);
    void PaintUpgrade(weaponInfo& w, int id) const;
    bool CanAfford(int id) const;
    bool listening_ = false;
};
