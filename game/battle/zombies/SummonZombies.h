// SummonZombies: the boss whose strike is a summon cast. Its own tick belongs to the animation
// side; until then it behaves as a boss.
#pragma once
#include "battle/zombies/Boss.h"

class SummonZombies : public Boss {
public:
    void OnUpdate() override;
    void NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                   float dir) override;
    bool RayTriggle() override;
};
