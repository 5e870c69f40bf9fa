// ColliderTriggle: a zombie hit zone; it leads a shot's collider to the zone's zombie. The zone
// named "Bip001 L Foot" becomes the zombie's one "LeftFoot" collider on layer 12.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZombiesBasic;

namespace engine {
class GameObject;
}

class ColliderTriggle final : public engine::Component {
public:
    engine::Ref<ZombiesBasic> zombiesBasic;

    // The zone on `go`, as GetComponent finds it, by exact type: the neighbour test asks for
    // it on every foot near every walking zombie, every tick.
    static ColliderTriggle* Of(const engine::GameObject* go);

    // The owning zombie, looked up among the parents when not cached; none without one.
    ZombiesBasic* GetReHit();

protected:
    void Start() override;
};
