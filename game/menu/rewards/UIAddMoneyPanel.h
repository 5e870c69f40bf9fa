// UIAddMoneyPanel: the stage tab's chapter popup. It offers money and gold scaled by the chapter
// page shown, each for a rewarded video; the ad manager pays them, again on every video.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class UIAddMoneyPanel : public UIBase {
public:
    static constexpr int kMoneyPerChapter = 300;
    static constexpr int kGoldPerChapter = 3;
    static constexpr int kMoneyVideo = 15;
    static constexpr int kGoldVideo = 16;

    engine::Ref<engine::GameObject> btn_ShowAd1, btn_ShowAd2, btn_Close, btn_Bg;  // 1 gold, 2 money
    engine::Ref<engine::Text> text_Gold, text_Money;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    int money = 0, gold = 0;

    void Fresh();
    void ShowAdAddMoney();
    void ShowAdAddGold();

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    static void RegisterTemplate();

protected:
    void Start() override;
};
