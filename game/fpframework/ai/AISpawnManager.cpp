/*
 * Start launches one routine that waits, picks a place by shape, instantiates the template and
 * hands over the patrol points, for as long as isSpawn holds.
 */
#include "fpframework/ai/AISpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/utility/Extension.h"

namespace Korvane::AI {

void AISpawnManager::Start() {
    // Only the sign of startTime matters here; the default of -1 makes the routine end at once.
    isSpawn = startTime >= 0;
    StartRoutine("Spawn", Spawn(interval));
}

engine::Routine AISpawnManager::Spawn(float wait) {
    // Tested only between passes, so switching off during the wait still lets that spawn happen.
    while (isSpawn) {
        co_await engine::WaitSeconds(wait);
        const glm::vec3 at = GetTransform()->Position();
        glm::vec3 p = at;
        if (shape == SpawnShape::Circle)
            p = Utility::Extension::RandomPositionInCircle(at, radius);
        else if (shape == SpawnShape::Rectangle)
            p = Utility::Extension::RandomPositionInRectangle(at, lenght, weight);
        if (engine::GameObject* go =
                engine::Templates::Instantiate(_AI, p, engine::Transform::EulerToQuat(rotation))) {
            ++spawned;
            if (auto* b = go->GetComponent<AIBehaviour>()) b->patrolSystem.points = patrolPoint;
        }
        // Keeps passes in separate frames even when interval is 0.
        co_await engine::NextFrame();
    }
}

}  // namespace Korvane::AI
