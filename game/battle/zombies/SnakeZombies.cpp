#include "battle/zombies/SnakeZombies.h"

void SnakeZombies::OnUpdate() { Boss::OnUpdate(); }
void SnakeZombies::NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                             float dir) {
    Boss::NewMethod(tag, damage, pos, isAwared, dir);
}
bool SnakeZombies::RayTriggle() { return false; }
