// AIAttack: a soldier's ray-cast shot and melee strike, each on its own countdown; they damage
// anything whose root carries a health interface, the player included.
#pragma once
#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "fpframework/weapons/RayBullet.h"

namespace Korvane::AI {

class AIAttack {
public:
    struct Attack {
        RayBullet rayBullet;
        float delay = 0;
        float attackImpulse = 0;
        float attackRange = 0;
        std::shared_ptr<engine::AudioClip> attackSound;
    };
    virtual ~AIAttack() = default;

    engine::Ref<engine::Transform> attackPoint;
    Attack shoot;
    Attack melee;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::Ref<engine::ParticleSystem> cartridgeEjection;

    Attack& Shoot1() { return shoot; }
    virtual void Initialize(engine::AudioSource* audioSource);
    virtual void Shoot(const glm::vec3& direction);
    virtual void Impact(const glm::vec3& direction);
    virtual bool Delay(float& delay, float reload);
    virtual void SendDamage(const engine::RaycastHit& hit, int damage);
    virtual void AttackParticleEffect();

private:
    void Ray(const Attack& attack, const glm::vec3& targetPosition);
    engine::Ref<engine::AudioSource> audioSource;
    std::array<float, 2> s_Delay{0, 0};
};

}  // namespace Korvane::AI
