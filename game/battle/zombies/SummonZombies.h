// SummonZombies: the boss whose strike brings more zombies in: it walks to its slot, takes it even
// when occupied, and its summon clip's event asks the wave reader to build and release the row's
// CommonID zombies. Its tick consults no ability stack.
#pragma once
#include "battle/zombies/Boss.h"

class SummonZombies : public Boss {
public:
    void OnUpdate() override;
    void StateMananger() override;
    void RunMove() override;
    void NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                   float dir) override;
    bool RayTriggle() override { return false; }
};
