// The layouts of the boot and loading screens, built in code as their scenes' templates.
#pragma once

class UILoginPanel;
class UILoadingPanel;
namespace engine {
class GameObject;
}

// A canvas "LoginCanvas" holding the boot screen; returns the screen.
UILoginPanel* BuildLoginScreen();
// The loading screen under `canvas`.
UILoadingPanel* BuildLoadingScreen(engine::GameObject* canvas);
