// GameMenuManager: shows and hides the pause-menu window, holding game time while it shows, and
// quits to the first scene of the build.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Korvane::UI {

class IGameMenuCallbacks {
public:
    virtual ~IGameMenuCallbacks() = default;
    virtual void DisplayMenu(bool display) = 0;
    virtual void Resume() = 0;
    virtual void Quit() = 0;
};

class GameMenuManager : public IGameMenuCallbacks {
public:
    explicit GameMenuManager(engine::GameObject* menuWindow = nullptr) : menuWindow(menuWindow) {}

    bool HandleTimeScale() const { return handleTimeScale; }
    void SetHandleTimeScale(bool on) { handleTimeScale = on; }
    engine::GameObject* MenuWindow() const { return menuWindow.Get(); }
    void SetMenuWindow(engine::GameObject* window) { menuWindow = window; }

    void DisplayMenu(bool display) override;
    void Resume() override;
    // Game time runs again first, so the next scene does not start frozen.
    void Quit() override;

private:
    bool handleTimeScale = true;
    engine::Ref<engine::GameObject> menuWindow;
};

}  // namespace Korvane::UI
