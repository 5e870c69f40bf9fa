// TiLiManager: the stamina meter of 20 pips in the lobby header. The pips refill one every
// 600 s until the saved full time; the text counts down to the next pip, or shows "(MAX)".
// UITiLiPanel: the refill popup, whose video page moves the full time earlier.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class SaveData;

class TiLiManager : public engine::Component {
public:
    static constexpr int kPips = 20;
    static constexpr double kPipSeconds = 600.0;

    engine::Ref<engine::GameObject> Content, TiLi;
    engine::Ref<engine::Text> text_Time;
    SaveData* save = nullptr;
    std::vector<engine::Ref<engine::GameObject>> TiLiList;
    int64_t FullTiLiTime = 0, NowTime = 0;  // ticks
    double timecha = 0;
    int Minute = 0, second = 0;
    double lasttime = 0;
    int TiliNum = -1;

    void Enter();
    void waitComputeTiLi(bool start);

    // Adds the meter to the lobby frame's header; a press on it pushes the refill popup.
    static void AddToFrame(engine::GameObject* frame, float x, float y);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ComputeTiLi();
    bool listening_ = false;
};

class UITiLiPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> btn_Close, btn_Bg, btn_Watch, btn_CloseAdsPanel, Bg1, Bg2;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    void ClosePanel();
    void CloseBgAndShow();
    void ShowVideo();

    // Registers the template "Prefabs/UIPanelType/UITiLiPanel".
    static void RegisterTemplate();

protected:
    void Start() override;
};
