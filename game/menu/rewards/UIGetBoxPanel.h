// UIGetBoxPanel: the box won in the last battle appears, flashes and flies into the first empty
// slot of the lobby's box row, where its unlock timer starts; it closes itself 1.5 s later.
#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/UIBase.h"

class UIGetBoxPanel : public UIBase {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> Box, newlight;
    int index = 0;  // the slot the box goes to

    void MoveComplete();

    void OnEnter() override;
    void OnExit() override;
    void OnPause() override { SetTouchable(false); }
    void OnResume() override { SetTouchable(true); }

    static void RegisterTemplate();

protected:
    void Start() override;

private:
    engine::Routine waitToFly();
};
