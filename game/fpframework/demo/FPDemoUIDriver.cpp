#include "fpframework/demo/FPDemoUIDriver.h"

#include <memory>

#include "fpframework/ui/GameUIManager.h"

namespace Korvane {

void FPDemoUIDriver::Awake() {
    UI::GameUIManager* root = UI::GameUIManager::Instance();
    root->SetMenuWindow(menuWindow.Get());
    root->SetHUDComponents(hudComponents);
    root->Set_GameMenuManager(std::make_shared<UI::GameMenuManager>(menuWindow.Get()));
    root->Set_HUDManager(std::make_shared<UI::HUDManager>(hudComponents));
}

void FPDemoUIDriver::LateUpdate() { UI::GameUIManager::Instance()->LateUpdate(); }

}  // namespace Korvane
