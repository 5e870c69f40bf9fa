// MeleeWeapon: a carried weapon that hurts, pushes and marks whatever it collides with.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "fpframework/weapons/Decal.h"

namespace Korvane {

class MeleeWeapon : public engine::Component, public engine::PhysicsListener {
public:
    int damage = 0;
    float force = 0;
    std::vector<DecalParams> weaponHitSurface;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Korvane
