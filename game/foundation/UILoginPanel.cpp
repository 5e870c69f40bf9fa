/*
 * Boots the game data and loads the main scene behind a progress bar. Start launches Boot, which
 * checks for a data fault, fills the texts and then awaits LoadMainScene; meanwhile Update
 * advances the bar from the shared _async operation. A data fault ends the routine before any
 * scene is requested, so _async stays null.
 */
#include "foundation/UILoginPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LanguageData.h"
#include "foundation/LoadBar.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/UIManager.h"

namespace {
void Show(const engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}
}  // namespace

void UILoginPanel::Awake() {
    if (Black) Black->GetGameObject()->SetActive(false);
}

void UILoginPanel::Start() { StartRoutine(Boot()); }

engine::Routine UILoginPanel::Boot() {
    // Falls back to the object's own group when the template set none; the stack hooks do nothing
    // while it is missing.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    isAndroid = true;
    // Instance() comes before the BootFault() check because touching the data holder is what boots
    // the game.
    const auto& rows = MyGame::Instance()->m_languageDatas;
    if (std::string fault = MyGame::BootFault(); !fault.empty()) {
        // A broken table stops the game here instead of letting it run on empty lists.
        engine::Log::Error("game data fault, stopping: " + fault);
        if (text_Info) text_Info->SetText(fault);
        engine::Application::Quit(1, "game data fault: " + fault);
        // Leaves before the load, since Quit is an ordinary call and the routine would otherwise
        // carry on.
        co_return;
    }
    for (const auto& row : rows)
        if (row->Panel == "Login") languageDatas.push_back(row);
    MediumManager* medium = MediumManager::Instance();
    // The first two Login rows are used by position: loading text, then info text.
    if (languageDatas.size() >= 2) {
        if (text_Loading) text_Loading->SetText(medium->NeedShowString(*languageDatas[0]));
        if (text_Info) text_Info->SetText(medium->NeedShowString(*languageDatas[1]));
    } else {
        engine::Log::Error("LanguageData holds fewer than two Login rows");
    }
    Show(text_Info.Get(), true);
    Show(text_Loading.Get(), true);
    Show(text_Num.Get(), true);
    Show(processBar.Get(), true);
    Show(text_EnterGame.Get(), false);
    Show(btn_Click.Get(), false);
    if (btn_Click) btn_Click->onClick.AddListener([this] { ChangeClick(); });
    co_await LoadMainScene();
}

engine::Routine UILoginPanel::LoadMainScene() {
    _async = engine::SceneManager::LoadSceneAsync("MainScene");
    if (!_async) co_return;
    // Keeps the scene from appearing as soon as it is loaded, so the bar can finish first.
    _async->SetAllowSceneActivation(false);
    co_await _async;
}

void UILoginPanel::Update() {
    SetBar(LoadBar::Step(_async, nowProcess, value, bar_));
    // The percentage waits for a real operation, while the bar is updated every frame.
    if (_async && text_Num) text_Num->SetText(LoadBar::PercentText(bar_));
}

void UILoginPanel::SetBar(float v) {
    bar_ = v;
    if (processBar) processBar->SetFillAmount(v);
}

void UILoginPanel::OnEnter() {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(1);
    canvasGroup->blocksRaycasts = true;
}
void UILoginPanel::OnPause() {
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}
void UILoginPanel::OnResume() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}
// Has an effect only while the top panel carries this object's name, as PopPanel compares names.
void UILoginPanel::OnClosePanel() { UIManager::Instance()->PopPanel(GetGameObject()->Name()); }
