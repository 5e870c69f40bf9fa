/*
 * Hands the scene's menu and HUD to the shared UI manager on waking, then drives that manager
 * every frame and lets the cursor lock follow the menu.
 */
#include "fpframework/demo/FPDemoUIDriver.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "fpframework/ui/GameUIManager.h"

namespace Korvane {

void FPDemoUIDriver::Awake() {
    UI::GameUIManager* root = UI::GameUIManager::Instance();
    root->SetMenuWindow(menuWindow.Get());
    root->SetHUDComponents(hudComponents);
    root->Set_GameMenuManager(std::make_shared<UI::GameMenuManager>(menuWindow.Get()));
    root->Set_HUDManager(std::make_shared<UI::HUDManager>(hudComponents));
}

void FPDemoUIDriver::LateUpdate() {
    UI::GameUIManager::Instance()->LateUpdate();
    engine::GameObject* menu = menuWindow.Get();
    bool shown = menu && menu->ActiveSelf();
    // Compared after the manager's update, so a menu toggled there takes effect in the same frame.
    if (shown != menuShown_) engine::Input::SetCursorLock(!shown);
    menuShown_ = shown;
}

}  // namespace Korvane
