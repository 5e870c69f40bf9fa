// Boss: a Zombies whose animation bank is the boss bank.
#pragma once
#include "battle/zombies/Zombies.h"

class Boss : public Zombies {
public:
    void NewAniBrand() override;

protected:
    // The one-pool hit of the snake and the summoner: no resurgence, invulnerability, crawl or
    // fission; every hit that does not kill starts a hit reaction.
    void SinglePoolHit(const std::string& tag, float HitHp, const glm::vec3& point, bool isAwared, float dir);
};
