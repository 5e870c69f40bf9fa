// GunArms: the arms' state machines of the gun models, one per gun: idle, zoom, single and
// automatic fire looping at the gun's shot interval, reload, swap and the grenade throw of its
// rig, with the parameters the hero drives.
#pragma once
#include <memory>
#include <string>

namespace engine {
struct AnimatorController;
}

class GunArms {
public:
    // The controller of gun `id` (registered as "Arms/<id>" on first use).
    static std::shared_ptr<const engine::AnimatorController> For(int id, float shotSpeed, float reloadTime);
    // The guns whose models use the first ("BSP_rig") rig.
    static bool FirstRig(int id);
};
