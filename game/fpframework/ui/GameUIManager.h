// GameUIManager: the HUD root, a plain singleton holding the HUD and menu managers. The scene
// hands it its widgets and drives its late step (see the demo's FPDemoUIDriver).
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "foundation/Singleton.h"
#include "fpframework/ui/GameMenuManager.h"
#include "fpframework/ui/HUDManager.h"

namespace Korvane::UI {

class GameUIManager : public Singleton<GameUIManager> {
public:
    engine::GameObject* MenuWindow() const { return menuWindow.Get(); }
    void SetMenuWindow(engine::GameObject* window) { menuWindow = window; }
    const HUDComponents& GetHUDComponents() const { return _HUDComponents; }
    void SetHUDComponents(const HUDComponents& components) { _HUDComponents = components; }
    const std::shared_ptr<GameMenuManager>& _GameMenuManager() const { return gameMenuManager; }
    void Set_GameMenuManager(std::shared_ptr<GameMenuManager> manager) {
        gameMenuManager = std::move(manager);
    }
    const std::shared_ptr<HUDManager>& _HUDManager() const { return hudManager; }
    void Set_HUDManager(std::shared_ptr<HUDManager> manager) { hudManager = std::move(manager); }

    // Once a frame, after the other components' frame steps: the "Menu" button toggles the menu.
    void LateUpdate();

private:
    friend class ::Singleton<GameUIManager>;
    GameUIManager();

    engine::Ref<engine::GameObject> menuWindow;
    HUDComponents _HUDComponents;
    std::shared_ptr<GameMenuManager> gameMenuManager;
    std::shared_ptr<HUDManager> hudManager;
};

}  // namespace Korvane::UI
