#include "scenes/scenery/ParticalDepth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace {
// Walks by the children's own flags: while the object is being enabled, their hierarchy state
// may not have caught up yet.
void Apply(engine::GameObject* go, int order) {
    for (engine::Renderer* r : go->GetComponents<engine::Renderer>()) r->sortingOrder = order;
    for (engine::Transform* c : go->GetTransform()->Children())
        if (c->GetGameObject()->ActiveSelf()) Apply(c->GetGameObject(), order);
}
}  // namespace

void ParticalDepth::OnEnable() { Apply(GetGameObject(), order); }
