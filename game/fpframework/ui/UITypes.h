// The records the HUD pieces are set up with: crosshair arms and state spreads, the HUD widgets and
// the runtime message, level entries. Widgets are handles to the scene's UI elements.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "fpframework/weapons/PlayerState.h"

namespace engine {
class GameObject;
class RectTransform;
class Scrollbar;
class Text;
class Image;
}  // namespace engine

namespace Korvane::UI {

struct CrosshairComponents {
    engine::Ref<engine::RectTransform> up, down, left, right;
};

struct CrosshairStates {
    std::vector<PlayerState> playerStates;
    float value = 0;  // how far the arms stand from the centre, local units
    float sec = 0;    // the spread's length and speed
};

struct RuntimeMessage {
    engine::Ref<engine::GameObject> messageWindow;
    engine::Ref<engine::Text> message;
};

struct HUDComponents {
    engine::Ref<engine::GameObject> hudWindow;
    engine::Ref<engine::Scrollbar> healthScrollbar;
    engine::Ref<engine::Text> healthPoint;
    engine::Ref<engine::Text> bulletCount;
    engine::Ref<engine::Text> clipCount;
    engine::Ref<engine::Text> weaponName;
    engine::Ref<engine::Image> weaponImage;
    RuntimeMessage runtimeMessage;
};

struct LevelParam {
    std::string name;
    std::string id;  // a build index or a scene name
};

}  // namespace Korvane::UI
