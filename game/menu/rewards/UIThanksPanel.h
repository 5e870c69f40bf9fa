// UIThanksPanel: thanks the player and asks for a rating. Yes pays 2000 money once and shows the
// page with the store link; any answer clears the save's wish to ask again.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/UIBase.h"

class UIThanksPanel : public UIBase {
public:
    static constexpr int kReward = 2000;

    engine::Ref<engine::GameObject> Panel1, Panel2;
    engine::Ref<engine::GameObject> btn_Yes, btn_No, btn_GoTo, btn_Cancel;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Yes();
    void No();
    void GoTo();
    void Cancel() { No(); }

    void OnEnter() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }
    void OnExit() override;

    static void RegisterTemplate();

protected:
    void Start() override;
};
