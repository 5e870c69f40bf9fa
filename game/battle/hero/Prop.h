// Prop: an object that hurts, stuns or slows zombies over an area instead of along a ray (the
// throwables, the rocket, the under-barrel grenade, the flame box and the barrels). Zombies are
// found by their one "LeftFoot" collider on layer 12, or by the hit zone that touched the prop.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/DBMusic.h"
#include "foundation/SkillType.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class SkillData;

class Prop : public engine::Component {
public:
    float Range_Damage = 0;
    float Damage = 0;
    float Length = 0;  // a duration, seconds
    int Times = 0;
    float Cd = 0;  // a tick interval
    float Hp = 0;
    // The burst played where the prop goes off, handed over by the thrower.
    engine::Ref<engine::GameObject> BoomParticle;

    bool CompareThisTag(const std::string& tag) const;
    // Every zombie whose "LeftFoot" collider lies within `range` takes `damage` once.
    void SetHit(float damage, float range);
    void SetHitInfo(engine::Collider* collider, const std::string& tag, float damage);
    // Every zombie within 120 units sleeps for `time`.
    void SetStun(float time);
    void StunZombies(engine::Collider* collider, float time);
    void ReduceMoveSpeed(engine::GameObject* obj, float time);
    void SetReduceObj(engine::GameObject* obj, float time);
    void SetFlame(engine::Collider* tt, float damage, float time);
    bool GetIsDoubleMoney() const;

protected:
    // The throwable's row and the player's level of it.
    static std::shared_ptr<SkillData> SkillRow(SkillType type);
    static int SkillLevel(const SkillData& row);
    // `BoomParticle` moved here, switched on and played.
    void PlayBurst();
    static void ShakeAndSound(DBMusic music);
};
