// SkillItem: one card of the skill tab. It upgrades its skill from level 0 to 10 with skill cards
// and money, and its choose button puts the skill into one of the two saved battle slots.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillData;
class LanguageData;
namespace engine {
class Transform;
struct Sprite;
}  // namespace engine

// Level, cards and money stay in the saved lists; the object itself keeps the price, the bar value
// and the running sweep. Init fills the first two before FreshClickButton reads them, so a new way
// of redrawing the card has to keep that order.
class SkillItem : public engine::Component {
public:
    engine::Ref<engine::Text> text_Name, text_Money, text_LevelTitle, text_Level, text_CDTitle, text_CD,
        text_PropTitle, text_Prop1, text_NowCardNum, text_TotalCardNum, text_Fuhao, text_Des;
    engine::Ref<engine::GameObject> slider_BlockCard, fill_Area, btn_Upgrade, btn_Choice;
    std::shared_ptr<engine::Sprite> btn_slider_Green, btn_slider_Red;
    engine::Ref<engine::Image> ItemImage, NewImage, MoveLight;
    std::shared_ptr<SkillData> MySkill;
    // Read from the object's name in Awake; saved lists use id - 1.
    int id = 0;
    // Price of the next level, no longer updated once the skill is at level 10.
    int money = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    // Entry n - 1 describes skill id n.
    const std::array<std::string, 11> des{"No damage from enemies during the skill",
                                          "Restore a certain amount of blood",
                                          "BulletTime",
                                          "Double coins obtained after destroying enemies",
                                          "No bullets consumed during the skill",
                                          "Attack power x2",
                                          "Can damage enemies within range",
                                          "Call plane to bomb the ground",
                                          "Can stun enemies within range",
                                          "Creates a flame that causes damage to the enemy",
                                          "Can freeze enemies within range"};
    // Kept so that StopMoveLight can kill them in mid-sweep.
    engine::Tween MoveTween, DadeTween;

    float BlockValue() const { return blockValue_; }
    void SetBlockValue(float v);

    void Init(bool needFresh);
    // Lighter than Init: follows a change of cards or money, and at level 10 touches nothing but
    // the button.
    void FreshInfo();
    void FreshClickButton();
    void RemoveNew();
    void Upgrade();
    void LevelUpEffect();
    void Choice();
    void SelectClose(int ID) {}
    void CloseChioce() {}
    void StopMoveLight();
    engine::Routine MoveLightToMove();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void StartLight();
    // Held cards divided by needed ones, not capped at 1; exactly 1 at level 10.
    float blockValue_ = 0.f;
    // Set by Awake just before its Init; until then OnEnable leaves the sweep alone.
    bool setUp_ = false;
};
