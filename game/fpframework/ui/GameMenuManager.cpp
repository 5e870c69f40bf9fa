/*
 * Switches the menu window on and off and, while handleTimeScale is set, stops and restarts game
 * time with it. Without a window both calls leave time alone; quitting restores it whatever the
 * setting.
 */
#include "fpframework/ui/GameMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Korvane::UI {

void GameMenuManager::DisplayMenu(bool display) {
    engine::GameObject* w = menuWindow.Get();
    if (!w) return;
    w->SetActive(display);
    if (handleTimeScale) engine::Time::SetTimeScale(display ? 0.f : 1.f);
}

void GameMenuManager::Resume() {
    engine::GameObject* w = menuWindow.Get();
    if (!w) return;
    w->SetActive(false);
    if (handleTimeScale) engine::Time::SetTimeScale(1.f);
}

void GameMenuManager::Quit() {
    engine::Time::SetTimeScale(1.f);
    engine::SceneManager::LoadScene(0);
}

}  // namespace Korvane::UI
