/*
 * Sweeps the capsule through the Bullet world and slides it along what it meets. Move first syncs
 * the world with the transforms, then sweeps from the capsule's centre, turning each hit into
 * flags, a hit record and a shorter remaining motion. The final centre is written back to the
 * transform and synced before the velocity is worked out. Listeners are called last, from locals
 * and Ref handles rather than members.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Each pass costs one sweep; motion still left after the fourth is dropped.
constexpr int kMaxSlides = 4;

// Nearest hit of the sweep that is neither this controller, its own object, nor a trigger. Surfaces
// the move does not go into (the ground under a sideways step) are passed over, or a controller
// resting on them could never slide.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        auto* me = static_cast<const Collider*>(self_->getUserPointer());
        if (c && me && c->GetGameObject() == me->GetGameObject()) return false;
        // The callback keeps Bullet's default group and mask, and colliders join the world with
        // mask -1, so layers do not limit what blocks a move.
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving along +x, a floor normal (0, 1, 0) gives 0 and is passed over, while a wall
        // normal (-1, 0, 0) gives -1 and counts. Skipping the base call leaves the closest
        // fraction as it was, so a farther surface can still be found.
        if (n.dot(dir_) > -1e-3f) return 1.f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self_;
    btVector3 dir_;
};
}  // namespace

void CharacterController::SetHeight(float h) {
    height_ = std::max(h, 0.f);
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(r, 0.f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const {
    float r = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
    // Bullet's height excludes the caps: height 2 and radius 0.5 at scale 1 give a cylinder of 1.
    // A height below the diameter gives 0, a sphere.
    float cyl = std::max(height_ * scale.y - 2.f * r, 0.f);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

int CharacterController::Move(const glm::vec3& motion) {
    World::WalkScope walk;  // handlers may ask to destroy at once
    Transform* t = GetTransform();
    glm::vec3 start = t->Position();
    // Cleared before the enabled test, so a disabled controller reports no contact; its velocity
    // keeps the last value.
    flags_ = CollisionNone;
    if (!IsActiveAndEnabled()) return flags_;
    PhysicsWorld& pw = PhysicsWorld::Get();
    // Must come before Shape() is read, since a changed scale replaces the shape here.
    pw.SyncTransforms();
    btCollisionObject* self = BodyObject();
    auto* capsule = static_cast<btConvexShape*>(Shape());
    float groundCos = std::cos(glm::radians(slopeLimit_));
    glm::quat rot = t->Rotation();
    glm::vec3 offset = rot * (Center() * glm::abs(t->LossyScale()));

    std::vector<ControllerColliderHit> hits;
    glm::vec3 pos = start + offset;  // capsule centre
    glm::vec3 remaining = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = glm::length(remaining);
        if (len < 1e-6f) break;
        btTransform from = ToBt(pos, rot), to = ToBt(pos + remaining, rot);
        SweepCallback cb(from.getOrigin(), to.getOrigin(), self);
        pw.BulletWorld()->convexSweepTest(capsule, from, to, cb);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        // A hit halfway along a 1-unit move with skin 0.01 gives 0.49; a hit closer than the skin
        // gives 0 rather than a step back.
        float travel = std::max(0.f, cb.m_closestHitFraction * len - skinWidth_);
        glm::vec3 dir = remaining / len;
        pos += dir * travel;
        glm::vec3 n = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        // At a limit of 45 degrees the cosine is about 0.707, so a normal with y 0.8 is ground and
        // one with y 0.5 is a side.
        if (n.y >= groundCos)
            flags_ |= CollisionBelow;
        else if (n.y <= -0.5f)
            flags_ |= CollisionAbove;
        else
            flags_ |= CollisionSides;
        ControllerColliderHit h;
        h.controller = this;
        h.collider = static_cast<Collider*>(cb.m_hitCollisionObject->getUserPointer());
        h.gameObject = h.collider ? h.collider->GetGameObject() : nullptr;
        h.rigidbody = h.collider ? h.collider->AttachedRigidbody() : nullptr;
        h.point = ToGlm(cb.m_hitPointWorld);
        h.normal = n;
        h.moveDirection = glm::normalize(motion);
        h.moveLength = glm::length(motion);
        hits.push_back(h);
        // Slide: what is left of the move, without its part into the surface.
        glm::vec3 rest = dir * (len - travel);
        // For rest (0.5, -0.5, 0) on a floor the dot product is -0.5, and (0.5, 0, 0) remains.
        remaining = rest - n * glm::dot(rest, n);
    }
    t->SetPosition(pos - offset);
    pw.SyncCollider(this);
    float dt = Time::DeltaTime();
    // Uses the distance really covered, so a blocked move reports less than was asked.
    velocity_ = dt > 0 ? (t->Position() - start) / dt : glm::vec3(0.f);

    std::vector<Ref<Component>> listeners;
    for (auto& c : GetGameObject()->Components())
        if (dynamic_cast<PhysicsListener*>(c.get())) listeners.push_back(c.get());
    // Handlers may destroy what was hit, or this controller: each hit is read afresh.
    int flags = flags_;
    std::vector<Ref<Collider>> hitRefs;
    for (const auto& h : hits) hitRefs.push_back(h.collider);
    // A destroy asked for by a handler is deferred; what it marked is treated as gone already.
    auto live = [](Component* c) { return c && !c->IsDestroying() && !c->GetGameObject()->IsDestroying(); };
    Ref<CharacterController> alive(this);
    for (size_t i = 0; i < hits.size(); ++i)
        for (auto& ref : listeners) {
            // The local flags are returned because this controller may be gone by now.
            if (!live(alive.Get())) return flags;
            ControllerColliderHit h = hits[i];
            // A hit collider destroyed by an earlier handler arrives as null pointers, with point
            // and normal kept.
            Collider* hit = live(hitRefs[i].Get()) ? hitRefs[i].Get() : nullptr;
            h.collider = hit;
            h.gameObject = hit ? hit->GetGameObject() : nullptr;
            h.rigidbody = hit ? hit->AttachedRigidbody() : nullptr;
            if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
                dynamic_cast<PhysicsListener*>(c)->OnControllerColliderHit(h);
        }
    return flags;
}

}  // namespace engine
