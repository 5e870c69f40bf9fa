#include "battle/zombies/SummonZombies.h"

void SummonZombies::OnUpdate() { Boss::OnUpdate(); }
void SummonZombies::NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                              float dir) {
    Boss::NewMethod(tag, damage, pos, isAwared, dir);
}
bool SummonZombies::RayTriggle() { return false; }
