// UIGetNullBoxPanel: a box was won but every slot is taken. The player opens it at once for gold
// (10, 30 or 80 by level), by a rewarded video for a level-1 box, or gives it up.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class LanguageData;
class SaveData;

class UIGetNullBoxPanel : public UIBase {
public:
    static constexpr std::array<int, 3> MoneyPool{10, 30, 80};  // gold price by box level

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> btn_Yes, btn_No, btn_Video;
    engine::Ref<engine::Image> image_Box;
    engine::Ref<engine::Text> text_Money, text_Title, text_Content, text_Yes, text_No, text_Open;
    SaveData* save = nullptr;
    int money = 0;
    std::vector<std::shared_ptr<LanguageData>> languageDatas;

    void SetContent();
    void Yes();
    void Close();
    void ShowVideo();
    void NullPosCallBack();

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
