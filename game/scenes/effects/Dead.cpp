/*
 * Takes the children of a group through three phases: hanging, falling and being pulled down.
 * Start collects the pieces and freezes them before it launches the routine that runs the two
 * timed steps. The pieces are held as references and checked at each step, since any may be
 * destroyed during a wait.
 */
#include "scenes/effects/Dead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/effects/Pieces.h"

namespace {
// Switches gravity and collision together; a piece lacking either component just skips that half.
void Set(engine::GameObject* piece, bool gravity, bool collider) {
    if (auto* b = piece->GetComponent<engine::Rigidbody>()) b->SetUseGravity(gravity);
    if (auto* c = piece->GetComponent<engine::MeshCollider>()) c->SetEnabled(collider);
}
}  // namespace

void Dead::Start() {
    canAdd = false;
    GroupList = Pieces::ChildrenOf(Group1.Get());
    for (const auto& ref : GroupList)
        if (engine::GameObject* piece = ref.Get()) {
            // The drag slows the first fall only; BoomAndDrop clears it before the final pull.
            if (auto* b = piece->GetComponent<engine::Rigidbody>()) b->SetDrag(ddrag);
            Set(piece, false, false);
        }
    StartRoutine("BoomAndDrop", BoomAndDrop());
}

engine::Routine Dead::BoomAndDrop() {
    co_await engine::WaitSeconds(waitTimeForBoom);
    for (const auto& ref : GroupList)
        if (engine::GameObject* piece = ref.Get()) Set(piece, true, true);
    co_await engine::WaitSeconds(waitTimeForDrop);
    for (const auto& ref : GroupList)
        if (engine::GameObject* piece = ref.Get()) {
            if (auto* b = piece->GetComponent<engine::Rigidbody>()) {
                b->SetDrag(0.f);
                // Applied once per piece, as a single downward push on top of gravity.
                b->AddForce({0.f, -20000.f, 0.f});
            }
            // Without colliders the pieces fall through whatever is below them.
            if (auto* c = piece->GetComponent<engine::MeshCollider>()) c->SetEnabled(false);
        }
}
