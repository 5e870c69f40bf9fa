#include "battle/zombies/ColliderTriggle.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "foundation/GameLayers.h"
#include "foundation/Tag.h"

namespace {
// The zones found lately, by their object's id. The aim asks for the zone under the crosshair
// every frame, and a walk over the object's components misses the cache on each of them. An
// entry answers only while its zone is alive, not being destroyed and still on that object; new
// components go to the end of the list, so the remembered zone stays the first one there.
struct FoundZone {
    uint32_t objectId = 0;
    uint32_t objectGen = 0;
    engine::Ref<ColliderTriggle> zone;
};
constexpr size_t kFoundZones = 16;
thread_local std::array<FoundZone, kFoundZones> t_found;
}  // namespace

ColliderTriggle* ColliderTriggle::Of(const engine::GameObject* go) {
    FoundZone& found = t_found[go->InstanceId() % kFoundZones];
    if (found.objectId == go->InstanceId() && found.objectGen == go->Generation())
        if (ColliderTriggle* z = found.zone.Get(); z && !z->IsDestroying() && z->GetGameObject() == go)
            return z;
    // The class is final, so the exact type is what a cast would accept.
    for (const auto& c : go->Components())
        if (typeid(*c) == typeid(ColliderTriggle) && !c->IsDestroying()) {
            auto* z = static_cast<ColliderTriggle*>(c.get());
            found = {go->InstanceId(), go->Generation(), z};
            return z;
        }
    return nullptr;
}

ZombiesBasic* ColliderTriggle::GetReHit() {
    if (!zombiesBasic) zombiesBasic = GetGameObject()->GetComponentInParent<ZombiesBasic>();
    return zombiesBasic.Get();
}

void ColliderTriggle::Start() {
    GetReHit();
    if (GetGameObject()->Name() == "Bip001 L Foot") {
        GetGameObject()->SetTag(Tag::LeftFoot);
        GetGameObject()->SetLayer(GameLayers::LeftFoot);
    }
}
