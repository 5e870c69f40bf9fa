// The demo's player, weapons and playground: terrain, a tower with a ladder, the respawn point.
// Distances are centimetres; the demo's gravity is -981 while it is loaded.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "fpframework/ui/UITypes.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Korvane {

// The widgets of the scene's canvas that the player's pieces use.
struct FPDemoWidgets {
    UI::CrosshairComponents crosshair;
    std::vector<engine::Ref<engine::Image>> hitEffect;
    engine::Transform* respawnPanel = nullptr;
    engine::Text* respawnText = nullptr;
};

void BuildFPDemoContent(const FPDemoWidgets& widgets);
// Gravity of -981 cm/s² while the scene is loaded; the previous value comes back with the next.
void AddFPDemoGravity();
// The weapons' animator controller ("FPWeapon") and the three pick-up templates.
void RegisterFPDemoPlayerContent();

}  // namespace Korvane
