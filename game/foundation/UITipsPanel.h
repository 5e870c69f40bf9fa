// UITipsPanel: shows the one-line message of MediumManager.TipsString for a second, then closes
// itself. Raised by UIBase::SetTips; every push re-reads the message and starts its own second.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class UITipsPanel : public UIBase {
public:
    engine::Ref<engine::GameObject> TipsBg;  // the message box that pops in and out
    engine::Ref<engine::Text> text_Tips;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the panel's own when not set

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override { UIBase::OnExit(); }

    // Registers the panel's template under "Prefabs/UIPanelType/UITipsPanel".
    static void RegisterTemplate();

protected:
    void Start() override {}

private:
    engine::Routine WaitToClose();
};
