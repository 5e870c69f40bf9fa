// SnakeZombies: the boss that rises at an emergence point and strikes from there. Its own birth
// and tick belong to the animation side; until then it behaves as a boss.
#pragma once
#include "battle/zombies/Boss.h"

class SnakeZombies : public Boss {
public:
    void OnUpdate() override;
    void NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                   float dir) override;
    bool RayTriggle() override;
};
