// UISettingPanel: the settings popup of the lobby and the battle. Music, sound and vibration
// toggles and the render quality are stored at once; the aiming sensitivity when the panel
// closes. In a battle it also offers QUIT, which abandons the stage and returns to the lobby.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class SaveData;
class LanguageData;

class UISettingPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> btn_Back, btn_Check, btn_Check1, btn_Shock, btn_Setting;
    engine::Ref<engine::GameObject> btn_Low, btn_Mid, btn_High, btn_Save, btn_Close;
    engine::Ref<engine::Slider> SenSlider;
    engine::Ref<engine::Text> text_NumSHow, text_Title, text_Music, text_Sound, text_Shock;
    engine::Ref<engine::Text> text_SENSIBILITY, text_Quit, text_Low, text_Mid, text_High;
    std::vector<engine::Ref<engine::GameObject>> obj_RightPool;  // one mark per quality button
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Found when the panel starts.
    engine::Ref<engine::GameObject> Right, Right1, ShockCheck;
    engine::Ref<engine::Text> text_Save, text_Close;
    SaveData* Save = nullptr;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;  // the "Setting" rows
    int EnterTime = 0;
    std::string scene;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void InitInfo();
    void Check(const std::string& which);
    void Shock();
    void SetSenSliderValue();
    void SetQuality(int q);
    void ClosePanel();
    void QUIT();

    // Registers the template "Prefabs/UIPanelType/UISettingPanel".
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    std::string Row(size_t i) const;
    void FadeBack(float to, float delay);
};
