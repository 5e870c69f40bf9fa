/*
 * Turns contacts with tagged body zones into flame damage. Touch finds the zombie behind the zone,
 * lists it in `transforms` and hurts it; Forget unlists it after Time, which lets it be hurt
 * again.
 */
#include "battle/hero/FlameCollision.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "battle/zombies/ColliderTriggle.h"
#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {
constexpr std::array<std::string_view, 6> kZones{"middle", "armL", "armR", "legL", "legR", "Head"};
}

void FlameCollision::SetInfo(float damage, float time) {
    FlameDamage = damage;
    Time = time;
}

void FlameCollision::Touch(engine::Collider* other) {
    if (!other) return;
    const std::string& tag = other->GetGameObject()->Tag();
    if (std::find(kZones.begin(), kZones.end(), tag) == kZones.end()) return;
    auto* link = other->GetGameObject()->GetComponent<ColliderTriggle>();
    ZombiesBasic* zombie = link ? link->GetReHit() : nullptr;
    if (!zombie) return;
    // The list holds zombies, not zones: if an arm and the head touch together, only the zone
    // reported first is hurt.
    if (std::any_of(transforms.begin(), transforms.end(),
                    [zombie](const engine::Ref<ZombiesBasic>& r) { return r == zombie; }))
        return;
    transforms.emplace_back(zombie);
    SetFlame(other, FlameDamage, Time);
    StartRoutine(Forget(zombie, Time));
}

engine::Routine FlameCollision::Forget(engine::Ref<ZombiesBasic> zombie, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Also drops references whose zombie no longer exists, so the list does not fill with dead
    // entries.
    std::erase_if(transforms, [&zombie](const engine::Ref<ZombiesBasic>& r) { return r == zombie || !r; });
}
