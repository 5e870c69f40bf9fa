// FindObjectsOfType: every live component of a type across the loaded scenes, in creation order.
// Apart from World.h so that the world's interface stays light; this walks every component.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Get().ComponentSlots())
        if (c && !c->IsDestroying() && (includeInactive || c->GetGameObject()->ActiveInHierarchy()))
            if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
