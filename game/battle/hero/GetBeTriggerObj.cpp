/*
 * Hands each object with the matching tag to the bomb that owns this area, and remembers it so
 * that leaving and re-entering does not slow it again.
 */
#include "battle/hero/GetBeTriggerObj.h"

#include <algorithm>

#include "battle/hero/SmokeBomb.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void GetBeTriggerObj::Awake() {
    // A bomb assigned beforehand is kept; otherwise the parent object's is used.
    if (!getObj)
        if (engine::Transform* parent = GetTransform()->Parent())
            getObj = parent->GetGameObject()->GetComponent<SmokeBomb>();
}

void GetBeTriggerObj::OnTriggerEnter(engine::Collider* other) {
    if (!other || !CompareThisTag(other->GetGameObject()->Tag())) return;
    engine::GameObject* obj = other->GetGameObject();
    if (std::any_of(haveBeSlowDownZom.begin(), haveBeSlowDownZom.end(),
                    [obj](const engine::Ref<engine::GameObject>& r) { return r == obj; }))
        return;
    haveBeSlowDownZom.emplace_back(obj);
    if (SmokeBomb* bomb = getObj.Get()) bomb->SetReduceZom(obj);
}
