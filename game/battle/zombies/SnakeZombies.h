// SnakeZombies: the boss that does not walk: it waits for a free born point in front of the
// fortification, rises out of the ground there, turns to the hero and strikes from that spot with
// its ranged attack until it dies; its death frees the born point. Placed anew at each birth.
#pragma once
#include "battle/zombies/Boss.h"

class SnakeZombies : public Boss {
public:
    float bornTime = 0.f;
    float realbornTime = 0.f;
    float height = 0.f;
    int index = 0;
    bool havedie = false;

    void OnUpdate() override;
    void StateMananger() override;
    void RunMove() override;
    void NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                   float dir) override;
    bool RayTriggle() override { return false; }
    void waitToSetIsUse();
    // The rising height of the battle scene (0 for scenes without one).
    static float HeightFor(const std::string& sceneName);

protected:
    void OnEnable() override;

private:
    engine::Routine Placement();
};
