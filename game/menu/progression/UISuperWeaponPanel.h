// UISuperWeaponPanel: the gun shop. A carousel offers the 4-star guns the player does not own yet,
// one at a time, each for its gold price; a purchase grants 30 cards through the prize pop-up.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class GunData;
class LanguageData;
class SaveData;

class UISuperWeaponPanel : public UIBase {
public:
    std::vector<std::shared_ptr<GunData>> gunDatas;  // the 4-star rows, in table order
    std::vector<int> NeedShowGunID;
    int index = 0;
    bool NeedShow = false;
    int EnterTime = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;
    glm::vec3 Pos_Left{0.f}, Pos_Right{0.f};
    const glm::vec3 vector20{20.f, 0.f, 0.f};
    engine::Tween tween_Left, tween_Right;
    engine::Ref<engine::Text> text_Title, text_Tips, text_Name, text_Money;
    engine::Ref<engine::Image> image_Gun;
    engine::Ref<engine::GameObject> btn_Back, btn_Close, btn_Left, btn_Right, btn_Buy, BuyItem, SoldOut;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void ComputeGunStatus();
    void SetGunData();
    void Left();
    void Right();
    void BuyWeapon();
    void ClosePanel();

    static void RegisterTemplate();

protected:
    void Start() override;
};
