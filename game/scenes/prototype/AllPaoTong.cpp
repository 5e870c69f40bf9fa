/*
 * Chooses a target for the mount each frame and turns towards it. The side to fight comes from the
 * parent ship's tag, and the choice is shared with the ship through NowEnemy. The stored distance
 * carries over between frames, so a target is kept until another comes closer than that record or
 * the target leaves the radius.
 */
#include "scenes/prototype/AllPaoTong.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "scenes/SceneMath.h"
#include "scenes/prototype/ShipController.h"

// The ship must be the mount's direct parent, since only that object's tag is read.
std::string AllPaoTong::OpposingTag() const {
    engine::GameObject* ship = GetGameObject()->Parent();
    if (!ship) return "";
    if (ship->CompareTag("Player")) return "Enemy";
    if (ship->CompareTag("Enemy")) return "Player";
    return "";
}

void AllPaoTong::ReadCandidates(const std::string& tag) {
    gos.clear();
    for (engine::GameObject* g : engine::GameObject::FindWithTag(tag)) gos.emplace_back(g);
}

void AllPaoTong::Start() {
    const std::string tag = OpposingTag();
    if (tag.empty()) return;
    ReadCandidates(tag);
    closest = gos.empty() ? nullptr : gos.front().Get();
    myTransform = GetTransform();
}

void AllPaoTong::Update() {
    aaa += engine::Time::DeltaTime();
    if (aaa < FireStartTime) return;
    const std::string tag = OpposingTag();
    if (tag.empty()) return;
    // Read anew each frame, so ships that have been added or removed are taken into account.
    ReadCandidates(tag);
    engine::Transform* me = GetTransform();
    engine::GameObject* shipObj = GetGameObject()->Parent();
    ShipController* ship = shipObj ? shipObj->GetComponent<ShipController>() : nullptr;
    const glm::vec3 at = me->Position();
    for (const auto& ref : gos) {
        engine::GameObject* g = ref.Get();
        if (!g) continue;
        // Squared, which orders the same way without a root: a ship 300 away is stored as 90000.
        // The radius test below uses the true distance instead.
        float d = glm::length2(g->GetTransform()->Position() - at);
        if (d < distance) {
            distance = d;
            closest = g;
            targetTransform = g->GetTransform();
            if (ship) ship->NowEnemy = g;
        }
    }
    engine::Transform* target = targetTransform.Get();
    if (target && glm::distance(target->Position(), at) <= radius) {
        // The barrel fires along its muzzle's back axis, so the mount faces away from the target.
        glm::quat look = SceneMath::LookRotation(at - target->Position());
        // Half the cone lies to either side, so the default of 360 admits angles below 180.
        if (SceneMath::Angle(look, glm::quat(1.f, 0.f, 0.f, 0.f)) < rotationAngle * 0.5f) {
            // Covers about a fifth of the remaining turn per frame, so the mount slows as it lines
            // up.
            me->SetRotation(SceneMath::Lerp(me->Rotation(), look, 0.2f));
            engine::DebugLines::Add(at, target->Position(), {1.f, 0.f, 0.f, 1.f});
        }
        // Leaves distance and NowEnemy as they are, which is what holds the lock.
        return;
    }
    if (ship && ship->NowEnemy) ship->NowEnemy = nullptr;
    // Without the reset, a ship farther away than the old record could never be chosen.
    distance = std::numeric_limits<float>::infinity();
}
