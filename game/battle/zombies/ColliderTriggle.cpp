#include "battle/zombies/ColliderTriggle.h"

#include <typeinfo>

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "foundation/GameLayers.h"
#include "foundation/Tag.h"

ColliderTriggle* ColliderTriggle::Of(const engine::GameObject* go) {
    // The class is final, so the exact type is what a cast would accept.
    for (const auto& c : go->Components())
        if (typeid(*c) == typeid(ColliderTriggle) && !c->IsDestroying())
            return static_cast<ColliderTriggle*>(c.get());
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
