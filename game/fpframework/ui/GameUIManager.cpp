/*
 * Lets the "Menu" button swap HUD and menu. The window's own active state picks the direction, so
 * a menu closed elsewhere, as by Resume, opens again on the next press.
 */
#include "fpframework/ui/GameUIManager.h"

#include "engine/core/GameObject.h"
#include "fpframework/input/UInput.h"

namespace Korvane::UI {

// The class declares menuWindow and _HUDComponents before the managers, so both exist when they
// are passed on here.
GameUIManager::GameUIManager()
    : gameMenuManager(std::make_shared<GameMenuManager>(menuWindow.Get())),
      hudManager(std::make_shared<HUDManager>(_HUDComponents)) {}

void GameUIManager::LateUpdate() {
    if (!UInput::GetButtonDown("Menu") || !gameMenuManager || !gameMenuManager->MenuWindow()) return;
    if (!gameMenuManager->MenuWindow()->ActiveSelf()) {
        if (hudManager) hudManager->DisplayHUD(false);
        gameMenuManager->DisplayMenu(true);
    } else {
        gameMenuManager->DisplayMenu(false);
        if (hudManager) hudManager->DisplayHUD(true);
    }
}

}  // namespace Korvane::UI
