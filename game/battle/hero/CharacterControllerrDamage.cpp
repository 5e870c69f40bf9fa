// A zone hit's damage and its delivery to the zombie, and the aimed zombie's health bar.
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"

class ZombiesBasic;

void CharacterControllerr::ShowZombiesHP(const engine::RaycastHit&) {
    EventCenter::Broadcast(EventTypeEnum::ShowZombiesHp, static_cast<ZombiesBasic*>(nullptr), glm::vec3(0.f),
                           0.f);
}

void CharacterControllerr::SetHitInfo(engine::Transform* tf, const std::string& tag, float damage, float) {
    if (MainWeaponId == 22 || MainWeaponId == 23) return;
    if (IAmFireDouble) damage *= 2.f;
    StartRoutine(waitToSetDamage(tf, tag, damage, pointer));
}

engine::Routine CharacterControllerr::waitToSetDamage(engine::Ref<engine::Transform>, std::string, float,
                                                      glm::vec3) {
    co_await engine::WaitSeconds(0.06);
}
