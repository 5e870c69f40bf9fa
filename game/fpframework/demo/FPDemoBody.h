// The player's visible body in the framework demo: a primitive figure under the player with
// mapped bones, FPSBody and foot placement.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvane {

// Builds "Body" under the player (its pivot the capsule's centre, 180 tall) and returns it.
engine::GameObject* BuildFPDemoBody(engine::Transform* player);

}  // namespace Korvane
