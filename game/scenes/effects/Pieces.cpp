/*
 * Lists a group's direct children as references that the effects can keep across waits and check
 * before use.
 */
#include "scenes/effects/Pieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pieces {
// A null group gives an empty list, so the callers' loops do nothing.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject* group) {
    std::vector<engine::Ref<engine::GameObject>> out;
    if (!group) return out;
    for (engine::Transform* c : group->GetTransform()->Children()) out.emplace_back(c->GetGameObject());
    return out;
}
}  // namespace Pieces
