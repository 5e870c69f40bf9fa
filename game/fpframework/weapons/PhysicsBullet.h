// PhysicsBullet: the pooled flying bullet. On a collision it marks, damages the hit object and
// everything in its radius, pushes nearby bodies and may return to the pool; a lifetime returns it
// otherwise.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"
#include "fpframework/utility/UPoolObject.h"
#include "fpframework/weapons/Decal.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Korvane {

class PhysicsBullet : public Utility::UPoolObject, public engine::PhysicsListener {
public:
    int damage = 0;
    float radius = 0;
    float power = 0;
    float variance = 0;
    int numberBullet = 1;
    float lifetime = 5;
    bool destroyOnHit = true;
    std::vector<DecalParams> bulletHitEffects;

    int NumberBullet() const { return numberBullet; }
    float Variance() const { return variance; }
    engine::Rigidbody* Body() const;

    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void OnHitDamage(const engine::Collision& collision, int damage);
    virtual void ExplosionForce(float power, float radius);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Lifetime();
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Korvane
