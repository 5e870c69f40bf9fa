// Helpers the naval prototype's parts share: spawning a template effect and playing its particles.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
class Slider;
}  // namespace engine

namespace NavalEffects {
// Creates `path` (under `parent` when given), activates it, places it and plays its particles.
// Yields nullptr for an empty path (an optional effect left unset) or a missing template.
engine::GameObject* Spawn(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                          engine::Transform* parent = nullptr);
// The health loss ship and target share: 1 point a frame until `reduceHp` points are gone; at 0
// or below `deathStep` runs (once: `die` is set by it). Runs as a routine of the owner, whose
// fields it reads and writes.
engine::Routine LoseHealth(float reduceHp, float& hp, const float& totalHp, const bool& die,
                           engine::Ref<engine::Slider> bar, std::function<void()> deathStep);
}  // namespace NavalEffects
