// FPDemo: the first-person framework's test ground: remappable input, HUD, crosshair and a pause
// menu with a level list.
#pragma once

namespace Korvane {

constexpr const char* kFPDemoScene = "FPDemo";
constexpr const char* kLevelButtonTemplate = "Prefabs/Korvane/LevelButton";

// Registers the scene and the templates it uses.
void RegisterFPDemo();

}  // namespace Korvane
