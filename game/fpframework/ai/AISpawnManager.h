// AISpawnManager: makes soldiers from a template around itself at intervals and hands them
// the patrol points.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "fpframework/player/SpawnManager.h"

namespace Korvane::AI {

class AISpawnManager : public engine::Component {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    std::string _AI;  // template path of the soldier
    glm::vec3 rotation{0};
    float radius = 1;
    float lenght = 1;
    float weight = 1;
    float interval = 0;
    float startTime = -1;
    std::vector<engine::Ref<engine::Transform>> patrolPoint;
    bool isSpawn = false;

    bool IsSpawn() const { return isSpawn; }
    void SetIsSpawn(bool on) { isSpawn = on; }
    int Spawned() const { return spawned; }

protected:
    void Start() override;

private:
    engine::Routine Spawn(float interval);
    int spawned = 0;
};

}  // namespace Korvane::AI
