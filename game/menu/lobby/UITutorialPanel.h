// UITutorialPanel: the first-run guide. Ten presses lead a new player through the sign-in, the
// first level, the weapon screen and the second level; each step shows a hint, a darkening mask
// with a hole over the control and an invisible press target there. The step lives in
// MediumManager.now_Step so that the guide goes on in the lobby after the first battle.
#pragma once
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/UIBase.h"

class UITutorialPanel : public UIBase {
public:
    static constexpr int kSteps = 10;
    static constexpr int kDone = 11;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::array<engine::Ref<engine::Text>, kSteps> texts;
    bool CanClick = false;
    // Per step (index = step - 1): the press target and the mask object.
    std::array<engine::Ref<engine::GameObject>, kSteps> targets, masks;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

    void SetStep();
    void OpenSignInFunc();
    void SignInFunc();
    void OpenWaveFunc();
    void StartWaveFunc();
    void OpenWeaponFunc();
    void SelectSubFunc();
    void SelectShotgunFunc();
    void BackFunc();
    void OpenWave2Func();
    void StartWave2Func();

    // The press targets' names, in step order.
    static const std::array<const char*, kSteps>& TargetNames();
    // Registers the template "Prefabs/UIPanelType/UITutorialPanel".
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    // Takes a press of `step` when the guide accepts one: the next step, the step's objects hidden.
    bool Accept(int step);
    void Pop();
    engine::Routine ChangeClickStatus();
    engine::Routine waitToOpenStepwithSec(float time);
    engine::Routine waitToOpenStepwithMain();
    engine::Routine waitToOpenStep5();
};
