// UIPropPanel: the lobby's attribute tab. Five rows sell the player's attributes in 20 steps of
// +4 % each for money; the fractions live in SaveData.playerProp, the step counts in PropLevel.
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
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class SaveData;
namespace engine {
class ParticleSystem;
struct Sprite;
}  // namespace engine

class UIPropPanel : public UIBase {
public:
    // One attribute row.
    class PropItem {
    public:
        engine::Ref<engine::Text> text_Name, text_Des, text_Add, text_Money, text_Lv;
        engine::Ref<engine::Image> image_Icon;
        engine::Ref<engine::GameObject> fill_Area, btn_Upgrade, icon, up;
        int ID = 0;
        float Value() const { return value_; }
        // Setting the value redraws the bar: segment k lights at a percent of at least 10 k.
        void SetValue(float v);

    private:
        float value_ = 0.f;
    };

    engine::Ref<engine::GameObject> Content, Item;
    std::array<std::shared_ptr<engine::Sprite>, 5> sprite_Icons{};
    std::shared_ptr<engine::Sprite> sprite_Green, sprite_Red;
    engine::Ref<engine::ParticleSystem> LevelUpParticle;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int openTime = 0;
    std::vector<PropItem> propItems;
    SaveData* Save = nullptr;
    bool CanUpdate = true;
    const std::array<std::string, 5> namestr{"Money", "Bullet", "Damage", "HP", "CD"};
    const std::array<std::string, 5> DesStr{
        "Increased amount of money gained from killing enemies",
        "Increase the number of bullets in the weapon", "Increase the damage caused by weapons",
        "Increase the health of fortifications", "Increase the cooldown of using skills"};

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void ClosePanel();
    // The click of a row's upgrade button; `button` is the clicked object.
    void Upgrade(engine::GameObject* button);
    void AddPropItem();
    void ShowPropAddText(int id, PropItem& item);
    void ShowMoney(int id, PropItem& item);
    void ComputeMoney();
    // The saved fraction a row raises.
    float& RowValue(int row);

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine waitForChangeUpdateState();
    bool listening_ = false;
};
