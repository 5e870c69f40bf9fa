// Grenade: after its fuse, damages and pushes every collider in its radius (one per frame),
// shows its effect, shakes the camera per collider and removes itself. It explodes where it
// started, wherever it lies by then.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Korvane {

class Grenade : public engine::Component {
public:
    float damageRadius = 0;
    float shakeRadius = 0;
    float power = 0;
    int damage = 0;
    std::string effect;  // template path of the explosion effect
    float time = 0;

    float Radius() const { return damageRadius; }
    float ShakeRadius() const { return shakeRadius; }

protected:
    void Start() override;
    virtual engine::Routine Explosion(float time);
};

}  // namespace Korvane
