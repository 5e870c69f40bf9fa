/*
 * Drives the battle loading screen. Awake fills in the background and texts, the first Update
 * starts the loading routine, and each Update feeds the pending operation to LoadBar::Step and
 * draws the resulting bar and percentage. The operation is null until the routine's initial wait
 * has passed, so Step is also called without one.
 */
#include "foundation/UILoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LanguageData.h"
#include "foundation/LoadBar.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ZombiesDataMananger.h"

namespace {
constexpr float kJumpFade = 0.4f;
constexpr double kWaitBeforeLoad = 0.5;

// Accepts null, so a reference the template left unset is skipped.
void Show(const engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}
}  // namespace

void UILoadingPanel::Awake() {
    isAndroid = true;
    Show(Black.Get(), false);
    if (Image_Bg && !bgSprites.empty())
        Image_Bg->SetSprite(bgSprites[engine::Random::RangeExclusive(0, static_cast<int>(bgSprites.size()))]);
    for (const auto& row : MyGame::Instance()->m_languageDatas) {
        if (row->Panel == "Loading") languageDatas.push_back(row);
        if (row->Panel == "Login") languageDatasLogin.push_back(row);
    }
    if (JumpImage) engine::Tweens::Fade(JumpImage.Get(), 0.f, kJumpFade);
    MediumManager* medium = MediumManager::Instance();
    // The last "Loading" row is never drawn as a tip.
    if (!languageDatas.empty() && text_Tips) {
        // With five rows the draw covers indexes 0 to 3.
        int i = engine::Random::RangeExclusive(0, static_cast<int>(languageDatas.size()) - 1);
        text_Tips->SetText(medium->NeedShowString(*languageDatas[i]));
    }
    // Row order matters: the first Login row becomes the loading text, the second the info text.
    if (languageDatasLogin.size() >= 2) {
        if (text_Load) text_Load->SetText(medium->NeedShowString(*languageDatasLogin[0]));
        if (text_Info) text_Info->SetText(medium->NeedShowString(*languageDatasLogin[1]));
    } else {
        engine::Log::Error("LanguageData holds fewer than two Login rows");
    }
    Show(text_Load.Get(), true);
    Show(text_Info.Get(), true);
    Show(rate.Get(), true);
    Show(processBar.Get(), true);
}

void UILoadingPanel::Update() {
    // The flag makes the load start once, on the first frame rather than in Awake.
    if (_isOnce) {
        _isOnce = false;
        StartRoutine(LoadBattle());
    }
    SetBar(LoadBar::Step(_async, nowProcess, value, bar_));
    if (rate) rate->SetText(LoadBar::PercentText(bar_));
}

engine::Routine UILoadingPanel::LoadBattle() {
    co_await engine::WaitSeconds(kWaitBeforeLoad);
    const int level = MediumManager::Instance()->SelectWave;
    const int waveType = ZombiesDataMananger::GetWaveTYpe(level);
    engine::Log::Info(std::to_string(level));
    // Wave type 2, for example, gives "new12".
    sceneName_ = "new" + std::to_string(waveType + 10);
    _async = engine::SceneManager::LoadSceneAsync(sceneName_);
    if (!_async) co_return;  // no such battle scene: the engine has logged it and the screen stays
    // Holds the finished scene back. This class never lifts the hold itself; it only passes the
    // operation to LoadBar::Step every frame.
    _async->SetAllowSceneActivation(false);
    co_await _async;
}

void UILoadingPanel::SetBar(float v) {
    bar_ = v;
    if (processBar) processBar->SetFillAmount(v);
}
