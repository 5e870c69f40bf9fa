/*
 * Leads the player through ten steps, each with a dark mask, an invisible target to press and a
 * hint. MediumManager's now_Step counts from 1, while the arrays count from 0. SetStep shows the
 * current step, and ChangeClickStatus later unlocks presses and shows the hint. A press runs that
 * step's handler: Accept advances now_Step and hides the old step, then most handlers broadcast or
 * select a wave, pop the panel and, where another step follows soon, start a routine that pushes
 * it again. Steps 6 and 7 stay open and call SetStep directly.
 */
#include "menu/lobby/UITutorialPanel.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/GuidanceMasks.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
constexpr float kClickDelay = 0.48f;
constexpr float kShortWait = 0.04f;
constexpr float kWeaponWait = 0.08f;
constexpr float kStep5Wait = 0.1f;
constexpr glm::vec4 kShade{0.f, 0.f, 0.f, 0.7f};

MediumManager* M() { return MediumManager::Instance(); }
}  // namespace

// Position i belongs to step i + 1. The handlers in Start and the steps table in RegisterTemplate
// follow the same order, so a change here must be made in all three.
const std::array<const char*, UITutorialPanel::kSteps>& UITutorialPanel::TargetNames() {
    static const std::array<const char*, kSteps> names{
        "OpenSignIn",      "SignIn",        "OpenWave", "StartWave",  "OpenWeapon",
        "SelectSubWeapon", "SelectShotGun", "Back",     "OpenWave22", "StartWave22"};
    return names;
}

void UITutorialPanel::Start() {
    void (UITutorialPanel::*handlers[kSteps])() = {
        &UITutorialPanel::OpenSignInFunc,    &UITutorialPanel::SignInFunc,
        &UITutorialPanel::OpenWaveFunc,      &UITutorialPanel::StartWaveFunc,
        &UITutorialPanel::OpenWeaponFunc,    &UITutorialPanel::SelectSubFunc,
        &UITutorialPanel::SelectShotgunFunc, &UITutorialPanel::BackFunc,
        &UITutorialPanel::OpenWave2Func,     &UITutorialPanel::StartWave2Func};
    // The handler is copied into the lambda because the array ends with Start, before a press can
    // use it.
    for (int i = 0; i < kSteps; ++i)
        if (targets[i])
            UIEventListener::GET(targets[i].Get())->OnMouseDown +=
                UIEventListener::UIEventProxy([this, h = handlers[i]](GameObject*) { (this->*h)(); });
}

void UITutorialPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // OnExit parks the panel at DontShowPos with alpha 0, so both are undone here before the step
    // is shown.
    GetTransform()->SetLocalPosition(glm::vec3(0.f));
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.f);
        canvasGroup->blocksRaycasts = true;
    }
    SetStep();
}

void UITutorialPanel::OnPause() {
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

void UITutorialPanel::OnResume() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

void UITutorialPanel::OnExit() {
    UIBase::OnExit();
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    GetTransform()->SetLocalPosition(DontShowPos);
}

void UITutorialPanel::SetStep() {
    // The unlocking timer starts before the step is checked, so it also runs for step 5 and after
    // the last step, when now_Step is 11 and nothing is shown.
    StartRoutine(ChangeClickStatus());
    const int step = M()->now_Step;
    if (step == 5) {
        // Step 4 starts a wave, so step 5 has to wait for ReturnMain before its target appears.
        StartRoutine(waitToOpenStep5());
        return;
    }
    if (step < 1 || step > kSteps) return;
    if (targets[step - 1]) targets[step - 1]->SetActive(true);
    if (masks[step - 1]) masks[step - 1]->SetActive(true);
}

engine::Routine UITutorialPanel::ChangeClickStatus() {
    co_await engine::WaitSeconds(kClickDelay);
    CanClick = true;
    const int step = M()->now_Step;
    if (step >= 1 && step <= kSteps && texts[step - 1]) texts[step - 1]->GetGameObject()->SetActive(true);
}

// Turns presses down until ChangeClickStatus has set CanClick, 0.48 s after it was started, and
// clears the flag at once, so a quick double press cannot skip a step. step must lie between 1 and
// kSteps, as step - 1 is used as an index. Hiding the old objects here lets a handler call SetStep
// straight afterwards.
bool UITutorialPanel::Accept(int step) {
    if (!CanClick) return false;
    M()->now_Step = step + 1;
    CanClick = false;
    if (texts[step - 1]) texts[step - 1]->GetGameObject()->SetActive(false);
    if (targets[step - 1]) targets[step - 1]->SetActive(false);
    if (masks[step - 1]) masks[step - 1]->SetActive(false);
    return true;
}

void UITutorialPanel::Pop() { UIManager::Instance()->PopPanel(GetGameObject()->Name()); }

void UITutorialPanel::OpenSignInFunc() {
    if (!Accept(1)) return;
    EventCenter::Broadcast(EventTypeEnum::TutorialOpenSignIn);
    Pop();
}

void UITutorialPanel::SignInFunc() {
    if (!Accept(2)) return;
    Pop();
    EventCenter::Broadcast(EventTypeEnum::TutorialOutSignIn);
    StartRoutine(waitToOpenStepwithMain());
}

void UITutorialPanel::OpenWaveFunc() {
    if (!Accept(3)) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    // Selected now because the TutorialOutStartWave broadcast of the next step carries no wave
    // number of its own.
    M()->SelectWave = 1;
    Pop();
    StartRoutine(waitToOpenStepwithSec(kShortWait));
}

void UITutorialPanel::StartWaveFunc() {
    if (!Accept(4)) return;
    EventCenter::Broadcast(EventTypeEnum::TutorialOutStartWave);
    // No reopening is scheduled: now_Step is already 5, and the next time the panel is entered
    // SetStep begins the wait for ReturnMain.
    Pop();
}

void UITutorialPanel::OpenWeaponFunc() {
    if (!Accept(5)) return;
    EventCenter::Broadcast(EventTypeEnum::TutorialOutOpenWeapon);
    Pop();  // only while the guide is still the top panel
    StartRoutine(waitToOpenStepwithSec(kWeaponWait));
}

void UITutorialPanel::SelectSubFunc() {
    if (!Accept(6)) return;
    // The panel stays open, so the next target is shown in place and the press lock runs again.
    SetStep();
}

void UITutorialPanel::SelectShotgunFunc() {
    if (!Accept(7)) return;
    SetStep();
}

void UITutorialPanel::BackFunc() {
    if (!Accept(8)) return;
    Pop();
    EventCenter::Broadcast(EventTypeEnum::TutorialOutCloseWeapon);
    StartRoutine(waitToOpenStepwithSec(kWeaponWait));
}

void UITutorialPanel::OpenWave2Func() {
    if (!Accept(9)) return;
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    M()->SelectWave = 2;
    Pop();
    StartRoutine(waitToOpenStepwithSec(kShortWait));
}

void UITutorialPanel::StartWave2Func() {
    if (!Accept(10)) return;
    // Cleared only on the last press, so a guide broken off earlier leaves the flag as it was.
    SaveData::Instance()->NeedShowTutorial = false;
    EventCenter::Broadcast(EventTypeEnum::TutorialOutStartWave);
    Pop();
}

engine::Routine UITutorialPanel::waitToOpenStepwithSec(float time) {
    co_await engine::WaitSeconds(time);
    UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
    SetStep();
}

engine::Routine UITutorialPanel::waitToOpenStepwithMain() {
    MediumManager* m = M();
    co_await engine::WaitUntil([m] { return m->ReturnMain; });
    // The flag is used up here, so a later wait needs a fresh return and does not pass on the old
    // one.
    m->ReturnMain = false;
    UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
    co_await engine::WaitSeconds(kShortWait);
    SetStep();
}

engine::Routine UITutorialPanel::waitToOpenStep5() {
    MediumManager* m = M();
    co_await engine::WaitUntil([m] { return m->ReturnMain; });
    m->ReturnMain = false;
    UIManager::Instance()->PushPanel(UIPanelType::UITutorialPanel);
    co_await engine::WaitSeconds(kStep5Wait);
    // Shows index 4 itself and does not go through SetStep, which would start this same wait again
    // while now_Step is 5.
    StartRoutine(ChangeClickStatus());
    if (targets[4]) targets[4]->SetActive(true);
    if (masks[4]) masks[4]->SetActive(true);
}

void UITutorialPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UITutorialPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UITutorialPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* group = root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UITutorialPanel>();
        p->canvasGroup = group;
        // The rectangular masks measure themselves on this nested overlay canvas.
        GameObject* layer = engine::UIFactory::CreateRect("Canvas", root, {1920.f, 1080.f});
        engine::RectTransform::Of(layer)->Stretch();
        layer->AddComponent<engine::Canvas>();
        struct Step {
            const char* mask;
            glm::vec2 at, size;
            bool circle;
            const char* hint;
        };
        // Over the lobby's sign-in button, the sign-in screen's button, level 1, START, the weapon
        // tab, the gun screen's first two cards, the stage tab, level 2 and START.
        const Step steps[kSteps] = {
            {"SignInPanel1",
             {-880.5f, 315.f},
             {117.f, 105.f},
             false,
             "Tap SIGN IN to collect your daily reward."},
            {"SignInPanel2", {0.f, -250.f}, {300.f, 100.f}, false, "Sign in for today's reward."},
            {"OpenWavePanel1", {-436.5f, 252.f}, {60.f, 60.f}, true, "Open level 1."},
            {"OpenWavePanel2", {630.f, -268.5f}, {338.f, 108.f}, false, "Tap START to defend the barricade!"},
            {"OpenWeaponPanel1", {-380.f, -441.f}, {350.f, 170.f}, false, "Open the weapon screen."},
            {"OpenWeaponPanel2", {-620.f, 216.f}, {280.f, 170.f}, false, "Your pistol grows stronger here."},
            {"SelectWeaponPanel", {-620.f, -99.f}, {280.f, 170.f}, false, "More guns unlock as you play."},
            {"BackPanel", {-760.f, -441.f}, {350.f, 170.f}, false, "Go back to the stage."},
            {"OpenWave2Panel1", {-316.5f, 252.f}, {60.f, 60.f}, true, "Open level 2."},
            {"OpenWave2Panel2", {630.f, -268.5f}, {338.f, 108.f}, false, "Tap START to fight on!"},
        };
        // Places and sizes are fixed numbers on a 1920 by 1080 layout, so moving one of the
        // controls they cover means changing its entry here as well.
        for (int i = 0; i < kSteps; ++i) {
            const Step& s = steps[i];
            engine::Image* mask = Img(s.mask, layer, {0.f, 0.f}, {0.f, 0.f}, kShade);
            engine::RectTransform::Of(mask->GetGameObject())->Stretch();
            mask->SetMaterial(engine::Material::Create(engine::Shaders::Spotlight, kShade));
            // Alpha 0 keeps the target unseen; it takes the press and gives the mask's controller
            // its area. It is created after its mask, which makes it the later sibling.
            engine::Image* target = Img(TargetNames()[i], layer, s.size, s.at, {1.f, 1.f, 1.f, 0.f});
            if (s.circle) {
                mask->GetGameObject()->AddComponent<CircleGuidanceController>()->Target = target;
            } else {
                mask->GetGameObject()->AddComponent<GuidanceEventPenetrate>();
                mask->GetGameObject()->AddComponent<RectGuidanceController>()->Target = target;
            }
            mask->GetGameObject()->SetActive(false);
            target->GetGameObject()->SetActive(false);
            p->masks[i] = mask->GetGameObject();
            p->targets[i] = target->GetGameObject();
            // The hint goes 70 units beyond the target's edge, on the side toward the middle of
            // the screen. Step 1: 315 - 52.5 - 70 = 192.5; step 2: -250 + 50 + 70 = -130. Its x is
            // held within 500 of the middle because it is 900 wide: centred at -500 it reaches
            // -950, still inside the half width of 960.
            const float y = s.at.y > 0.f ? s.at.y - s.size.y * 0.5f - 70.f : s.at.y + s.size.y * 0.5f + 70.f;
            engine::Text* hint =
                Label("Hint" + std::to_string(i + 1), layer, s.hint, {900.f, 60.f},
                      {std::clamp(s.at.x, -500.f, 500.f), y}, 36, engine::TextAnchor::MiddleCenter, kGold);
            hint->GetGameObject()->SetActive(false);
            p->texts[i] = hint;
        }
        return root;
    });
}
