// A zone hit's damage and its delivery to the zombie, the last zombie's kill camera, and the
// aimed zombie's health bar.
#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"

namespace {
constexpr double kDeliveryDelay = 0.06;

// Returns null when there is no zone, when the zone has no trigger, or when the trigger has no
// zombie, so callers need a single test.
ZombiesBasic* ZombieOf(engine::Transform* zone) {
    if (!zone) return nullptr;
    auto* trigger = ColliderTriggle::Of(zone->GetGameObject());
    return trigger ? trigger->GetReHit() : nullptr;
}

bool IsShotgunGun(int id) { return id == 3 || id == 20 || id == 21 || id == 24; }
}  // namespace

void CharacterControllerr::ShowZombiesHP(const engine::RaycastHit& aimed) {
    if (ZombiesBasic* zombie = ZombieOf(aimed.transform)) {
        zombie->ShowHp(aimed.distance, true);
        return;
    }
    // When the aimed object belongs to no zombie, listeners get a null zombie in the same event
    // and must accept one.
    EventCenter::Broadcast(EventTypeEnum::ShowZombiesHp, static_cast<ZombiesBasic*>(nullptr), glm::vec3(0.f),
                           0.f);
}

// Turns one ray's hit into damage that arrives a little later through waitToSetDamage, after
// deciding whether this hit earns the kill camera. Weapons 22 and 23 deal no damage by this route.
void CharacterControllerr::SetHitInfo(engine::Transform* tf, const std::string& tag, float damage, float) {
    if (MainWeaponId == 22 || MainWeaponId == 23) return;
    if (IAmFireDouble) damage *= 2.f;
    // Each hit keeps its own ray's point: later rays of the volley and the aim ray move `pointer`.
    const glm::vec3 point = pointer;
    // The kill camera is considered only for the last zombie: with 20 in total and 19 shot, 20 -
    // 19 = 1 goes on. Shotgun ids and hits on a held weapon take the ordinary route.
    if (IsShotgunGun(MainWeaponId) || TotalZombieCount - shotDieCout != 1 || tag == "Weapon") {
        StartRoutine(waitToSetDamage(tf, tag, damage, point));
        return;
    }
    engine::Log::Info(std::to_string(TotalZombieCount - shotDieCout) + "    剩下");
    ZombiesBasic* zombie = ZombieOf(tf);
    if (!zombie) return;
    if (zombie->m_Hp <= 0 && zombie->ResurgenceHp <= 0) return;  // already dead
    if (zombie->GetIsDie(damage)) {
        // Must be set before the damage routine starts, as that routine reads it first to choose
        // between waiting for the kill shot and the short delay.
        SlowPath = true;
        MediumManager::Instance()->IsSlowCamera = true;
        SlowCameraMove(tf, point);
    }
    StartRoutine(waitToSetDamage(tf, tag, damage, point));
}

engine::Routine CharacterControllerr::waitToSetDamage(engine::Ref<engine::Transform> transform,
                                                      std::string tag, float damage, glm::vec3 point) {
    // On a kill shot the damage waits until Arrive clears SlowPath, so the zombie is hit when the
    // bullet lands. Other hits wait 0.06 seconds.
    if (SlowPath)
        co_await engine::WaitUntil([this] { return !SlowPath; });
    else
        co_await engine::WaitSeconds(kDeliveryDelay);
    // The zombie is looked up again after the wait, since the zone may have gone in the meantime;
    // then the hit is dropped.
    if (ZombiesBasic* zombie = ZombieOf(transform.Get()))
        zombie->Hit(tag, damage, point, IAmMoneyDouble, 0.f);
}
