#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/SpringJoint.h"

namespace engine {
namespace {

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool IsDynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }

// Placements equal but for the rounding of a trip through the transform (position within a
// hundred-thousandth of a unit, each row of the rotation within 1e-5).
bool SamePlacement(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > btScalar(1e-10)) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > btScalar(1e-10)) return false;
    return true;
}

// Body pairs the solver looks at: at least one moving body, no triggers (their overlaps are found by
// contact tests), never two shapes of one object.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (!IsDynamic(a) && !IsDynamic(b)) return false;
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            return false;
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (ca && cb && ca->GetGameObject() == cb->GetGameObject()) return false;
        return true;
    }
};

// The broadphase, sparing triggers the pair search as they move: the pair filter turns down
// every pair with a trigger, so searching the trees for a moving trigger's overlaps (hundreds of
// zombie hit zones each step) finds nothing. Queries order their results themselves, so the
// tree's shape never shows in them.
struct Broadphase : btDbvtBroadphase {
    static constexpr btScalar kTriggerLeafSlack = btScalar(0.4);
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
            btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
            return;
        }
        // A trigger's leaf is kept loose by a share of its size, so one that moves a little each
        // step (a zone on a walking body) is put back in the tree only once it leaves its leaf.
        auto* p = static_cast<btDbvtProxy*>(proxy);
        btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
        const bool inLeaf = p->leaf->volume.Contain(box);
        if (p->stage == STAGECOUNT) {
            // One that has come to rest in the fixed tree is moved there in place: it has no pairs
            // to look for, and going back to the moving tree until the step files it again would
            // cost two re-insertions each time a lazily synced trigger is brought up to date.
            if (!inLeaf) {
                const btScalar slack = Slack(aabbMin, aabbMax);
                box.Expand(btVector3(slack, slack, slack));
                m_sets[1].update(p->leaf, box);
                ++m_newpairs;  // as below
            }
            p->m_aabbMin = aabbMin;
            p->m_aabbMax = aabbMax;
            return;
        }
        if (inLeaf) {
            // What the base does for a box still inside its leaf: the tree stays as it is, the
            // proxy takes the box and joins the current stage.
            ++m_updates_call;
            Unlink(p, m_stageRoots[p->stage]);
            p->m_aabbMin = aabbMin;
            p->m_aabbMax = aabbMax;
            p->stage = m_stageCurrent;
            Link(p, m_stageRoots[m_stageCurrent]);
            return;
        }
        const btScalar slack = Slack(aabbMin, aabbMax);
        const unsigned updates = m_updates_done;
        const btScalar margin = gDbvtMargin;
        gDbvtMargin = slack;
        m_deferedcollide = true;  // update the tree, skip the search
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        m_deferedcollide = false;
        gDbvtMargin = margin;
        // The search would have counted its finds towards the pairs the cache's clean-up visits
        // this step; count the skipped one so that the clean-up keeps its pace.
        if (m_updates_done != updates) ++m_newpairs;
    }
    // Brings one registered collider's leaf up to date, as the world's updateSingleAabb does for
    // a static object, without its virtual calls.
    void Update(btCollisionObject* o, btDispatcher* dispatcher) {
        btVector3 lo, hi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        Broadphase::setAabb(o->getBroadphaseHandle(), lo - threshold, hi + threshold, dispatcher);
    }

private:
    static btScalar Slack(const btVector3& aabbMin, const btVector3& aabbMax) {
        return std::max(gDbvtMargin, (aabbMax - aabbMin).length() * kTriggerLeafSlack);
    }
    // The base's stage lists, doubly linked through links[0] (previous) and links[1] (next).
    static void Link(btDbvtProxy* p, btDbvtProxy*& list) {
        p->links[0] = nullptr;
        p->links[1] = list;
        if (list) list->links[0] = p;
        list = p;
    }
    static void Unlink(btDbvtProxy* p, btDbvtProxy*& list) {
        if (p->links[0])
            p->links[0]->links[1] = p->links[1];
        else
            list = p->links[1];
        if (p->links[1]) p->links[1]->links[0] = p->links[0];
    }
};

// The step brings up to date the bounds of moving bodies only: a collider without a body is
// synced when its transform moves, so the step's walk over every object (hundreds of hit zones
// that did not move, or were synced already) is spared.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody* b = m_nonStaticRigidBodies[i]; b->isActive()) updateSingleAabb(b);
    }
};

bool PassesFilter(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!ColliderOf(o)) return false;  // a body without a collider is never hit
    if (triggers == QueryTriggers::Ignore &&
        (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
        return false;
    return true;
}

// Hands each broadphase proxy whose bounds the ray crosses to `fn`.
template <class Fn>
struct RayVisit : btBroadphaseRayCallback {
    RayVisit(const btVector3& from, const btVector3& to, Fn f) : fn(std::move(f)) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* p) override {
        fn(p);
        return true;
    }
    Fn fn;
};

// The broadphase's test of a box against a ray's segment, set up once for the ray.
struct RayBox {
    RayBox(const btVector3& f, const btVector3& to) : from(f) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs[i] = inverse[i] < 0;
        }
        lambdaMax = dir.dot(to - from);
    }
    // Whether the broadphase's walk would hand over an object with this leaf: its test of a box
    // only passes more for a larger one, so the leaf's own test decides.
    bool Crosses(const btDbvtVolume& leaf) const {
        const btVector3 bounds[2] = {leaf.Mins(), leaf.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax);
    }
    btVector3 from, inverse;
    unsigned signs[3];
    btScalar lambdaMax;
};

// An object's leaf in the broadphase's tree.
const btDbvtVolume& LeafOf(const btCollisionObject* o) {
    return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
}

// Hands the collider of each leaf of the rays' tree that a ray crosses to `fn`.
template <class Fn>
struct LeafVisit : btDbvt::ICollide {
    explicit LeafVisit(Fn f) : fn(std::move(f)) {}
    void Process(const btDbvtNode* leaf) override { fn(static_cast<Collider*>(leaf->data)); }
    Fn fn;
};

// Hands each broadphase proxy whose bounds overlap a box to `fn`.
template <class Fn>
struct BoxVisit : btBroadphaseAabbCallback {
    explicit BoxVisit(Fn f) : fn(std::move(f)) {}
    bool process(const btBroadphaseProxy* p) override {
        fn(p);
        return true;
    }
    Fn fn;
};

// One collider's nearest point along a query ray.
struct RayOnObject {
    btCollisionObject* object = nullptr;
    glm::vec3 point{0.f}, normal{0.f};
    float distance = 0.f;
    uint32_t id = 0;  // the collider's, for an order that never depends on the tree

    bool Before(const RayOnObject& o) const {
        return distance < o.distance || (distance == o.distance && id < o.id);
    }
};

// The nearest hit of the segment `from` to `to` (unit direction `dir`, length `reach`) on one
// object: in closed form for spheres, capsules and boxes, through Bullet's test of a single object
// for meshes and hulls (a concave mesh gives its nearest triangle).
bool RayOn(btCollisionObject* o, const btVector3& from, const btVector3& to, const glm::vec3& dir,
           float reach, RayOnObject& out) {
    const btCollisionShape* shape = o->getCollisionShape();
    ShapeRayHit h;
    switch (RayVsShape(*shape, o->getWorldTransform(), ToGlm(from), dir, reach, h)) {
        case ShapeTest::Miss:
            return false;
        case ShapeTest::Hit:
            out.point = ToGlm(from) + dir * h.distance;
            out.normal = h.normal;
            out.distance = h.distance;
            break;
        case ShapeTest::Unhandled: {
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), o, shape,
                                            o->getWorldTransform(), cb);
            if (!cb.hasHit()) return false;
            out.point = ToGlm(cb.m_hitPointWorld);
            out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
            out.distance = cb.m_closestHitFraction * reach;
            break;
        }
    }
    out.object = o;
    out.id = ColliderOf(o)->InstanceId();
    return true;
}

// Sweeps see neither the colliders the sphere already overlaps where it starts nor `ignore`.
struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweep(const btVector3& a, const btVector3& b, LayerMask m, QueryTriggers t, const Collider* ig)
        : ClosestConvexResultCallback(a, b), mask(m), triggers(t), ignore(ig) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        Collider* c = ColliderOf(o);
        return PassesFilter(p, mask, triggers) && c != ignore &&
               std::find(atStart.begin(), atStart.end(), c) == atStart.end();
    }
    LayerMask mask;
    QueryTriggers triggers;
    const Collider* ignore;
    std::vector<Collider*> atStart;
};

// Collects every collider the tested object touches; one entry per collider however many contacts.
struct Touching : btCollisionWorld::ContactResultCallback {
    Touching(LayerMask m, QueryTriggers t, const btCollisionObject* s) : mask(m), triggers(t), self(s) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != self && PassesFilter(p, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (p.getDistance() > 0) return 0;  // near, not touching
        const btCollisionObject* o =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider* c = ColliderOf(o); c && seen.insert(c).second) found.push_back(c);
        return 0;
    }
    LayerMask mask;
    QueryTriggers triggers;
    const btCollisionObject* self;
    std::unordered_set<Collider*> seen;
    std::vector<Collider*> found;
};

// Fills every field of `h`; the tag is copied into the string `h` already holds, so a hit record
// kept by the caller costs no allocation per query.
void FillHit(RaycastHit& h, const btCollisionObject* o, const glm::vec3& point, const glm::vec3& normal,
             float distance) {
    h.collider = ColliderOf(o);
    h.gameObject = h.collider->GetGameObject();
    h.transform = h.collider->GetTransform();
    h.rigidbody = h.collider->AttachedRigidbody();
    h.tag = h.gameObject->Tag();
    h.point = point;
    h.normal = glm::normalize(normal);
    h.distance = distance;
}
void FillHit(RaycastHit& h, const RayOnObject& r) { FillHit(h, r.object, r.point, r.normal, r.distance); }

// A collider whose object was marked for destruction (a handler's destroy is deferred to the end
// of the frame) is handed to no further handler.
bool Live(const Ref<Collider>& r) {
    Collider* c = r.Get();
    return c && !c->IsDestroying() && !c->GetGameObject()->IsDestroying();
}

// Tells the listeners of `c` about `other`; a handler that destroys either collider ends the
// telling, so no later handler is handed a destroyed one.
template <class Fn>
void ForListeners(Collider* c, const Ref<Collider>& other, Fn&& fn) {
    if (!c) return;
    Ref<Collider> self(c);
    GameObject* go = c->GetGameObject();
    std::vector<Ref<Component>> list;
    for (auto& comp : go->Components())
        if (dynamic_cast<PhysicsListener*>(comp.get())) list.push_back(comp.get());
    Rigidbody* rb = c->AttachedRigidbody();
    if (rb && rb->GetGameObject() != go)
        for (auto& comp : rb->GetGameObject()->Components())
            if (dynamic_cast<PhysicsListener*>(comp.get())) list.push_back(comp.get());
    for (auto& ref : list) {
        if (!Live(self) || !Live(other)) return;
        if (Component* comp = ref.Get(); comp && comp->IsActiveAndEnabled())
            fn(dynamic_cast<PhysicsListener*>(comp));
    }
}

// Whether a collider's object (or its rigid body's) is one of `listening` (sorted).
bool HasListener(const Collider* c, const std::vector<const GameObject*>& listening) {
    auto holds = [&](const GameObject* go) {
        return std::binary_search(listening.begin(), listening.end(), go);
    };
    if (holds(c->GetGameObject())) return true;
    Rigidbody* rb = c->AttachedRigidbody();
    return rb && holds(rb->GetGameObject());
}

// Bullet's pools of contact manifolds and pair algorithms, sized for the few bodies our scenes
// move (a battle holds a handful): its default of 4096 each is some megabytes written at every
// world's start. Past a pool's end Bullet takes from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::RayIndex {
    btDbvt solids;  // a loose box per registered solid; each leaf's data is its collider
    std::unordered_map<const Collider*, btDbvtNode*> leaves;
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::vector<Collider*> triggers;  // a ray's visible triggers, kept for the memory
};

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<Broadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get())),
      filter_(std::make_unique<PairFilter>()),
      rays_(std::make_unique<RayIndex>()) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Colliders without a body are brought up to date by the sync, not by every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) current_ = nullptr;
    for (Collider* c : colliders_) {
        world_->removeCollisionObject(c->object_.get());
        c->registered_ = false;
    }
    for (Rigidbody* b : bodies_) {
        world_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
    }
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) b->ApplySettings();
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_ || c->body_) return;
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->Shape());
    o->setUserPointer(c);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    c->ApplyFlags();
    btTransform t;
    glm::mat4 m = c->ShapeToWorld();
    t.setFromOpenGLMatrix(&m[0][0]);
    o->setWorldTransform(t);
    int layer = c->GetGameObject()->Layer();
    world_->addCollisionObject(o, static_cast<int>(Layers::Bit(layer)), -1);
    c->syncedVersion_ = c->GetTransform()->Version();
    c->syncedLayer_ = layer;
    c->registered_ = true;
    PlaceSolid(c);
    colliders_.push_back(c);
    ++members_;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    world_->removeCollisionObject(c->object_.get());
    c->registered_ = false;
    PlaceSolid(c);
    std::erase(colliders_, c);
    ++members_;
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    if (!c->registered_) return;
    ++members_;
    PlaceSolid(c);
}

void PhysicsWorld::PlaceSolid(Collider* c) {
    auto it = rays_->leaves.find(c);
    if (!c->registered_ || c->isTrigger_) {
        if (it == rays_->leaves.end()) return;
        rays_->solids.remove(it->second);
        rays_->leaves.erase(it);
        return;
    }
    // It holds the broadphase's leaf, which a ray's test of that leaf then decides.
    btDbvtVolume box = LeafOf(c->object_.get());
    // Loose by a share of its size: a solid that moves a little is put back only once it leaves.
    const btScalar slack = (box.Maxs() - box.Mins()).length() * btScalar(0.1) + gDbvtMargin;
    if (it != rays_->leaves.end()) {
        rays_->solids.update(it->second, box, slack);
        return;
    }
    box.Expand(btVector3(slack, slack, slack));
    rays_->leaves.emplace(c, rays_->solids.insert(box, c));
}

void PhysicsWorld::SplitColliders() {
    if (splitFor_ == members_) return;
    splitFor_ = members_;
    triggers_.clear();
    solids_.clear();
    for (Collider* c : colliders_) (c->IsTrigger() ? triggers_ : solids_).push_back(c);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    int layer = b->GetGameObject()->Layer();
    world_->addRigidBody(b->body_.get(), static_cast<int>(Layers::Bit(layer)), -1);
    b->syncedVersion_ = b->GetTransform()->Version();
    b->syncedLayer_ = layer;
    if (Collider* c = b->collider_.Get()) c->syncedVersion_ = b->syncedVersion_;
    bodies_.push_back(b);
    ++members_;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    world_->removeRigidBody(b->body_.get());
    std::erase(bodies_, b);
    ++members_;
}

void PhysicsWorld::AddJoint(SpringJoint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(SpringJoint* j) { std::erase(joints_, j); }

// ---- transforms --------------------------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider* c) {
    // A registered collider has no body (a body takes its collider out of the list first).
    if (!c->registered_) {
        Rigidbody* rb = c->body_.Get();
        if (!rb) return;
        glm::vec3 scale = glm::abs(c->GetTransform()->LossyScale());
        if (c->shape_ && scale != c->shapeScale_) {
            auto old = std::move(c->shape_);  // alive until the old body has left the world
            rb->Build();
        }
        SyncBody(rb);
        return;
    }
    Transform* t = c->GetTransform();
    int layer = c->GetGameObject()->Layer();
    btCollisionObject* o = c->object_.get();
    if (layer != c->syncedLayer_) {
        o->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(Layers::Bit(layer));
        c->syncedLayer_ = layer;
    }
    if (t->Version() == c->syncedVersion_) return;
    glm::quat rotation;
    glm::vec3 scale;
    t->RotationAndLossyScale(rotation, scale);
    scale = glm::abs(scale);
    if (scale != c->shapeScale_) {
        auto old = std::move(c->shape_);  // kept alive until the object lets go of it
        o->setCollisionShape(c->Shape());
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                    dispatcher_.get());
    }
    // The same numbers as ShapeToWorld's matrix, without building it.
    const glm::mat3 m = glm::mat3_cast(rotation);
    btTransform bt;
    bt.getBasis().setValue(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
    bt.setOrigin(ToBt(t->Position() + rotation * (c->Center() * scale)));
    o->setWorldTransform(bt);
    static_cast<Broadphase*>(broadphase_.get())->Update(o, dispatcher_.get());
    if (!c->isTrigger_) PlaceSolid(c);
    c->syncedVersion_ = t->Version();
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
    Transform* t = b->GetTransform();
    btRigidBody* body = b->body_.get();
    int layer = b->GetGameObject()->Layer();
    if (layer != b->syncedLayer_) {
        body->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(Layers::Bit(layer));
        b->syncedLayer_ = layer;
    }
    if (t->Version() == b->syncedVersion_) return;
    // Kinematic bodies follow their transform; a moving body whose transform was set from code
    // is placed there.
    btTransform bt;
    if (Collider* c = b->collider_.Get()) {
        glm::mat4 m = c->ShapeToWorld();
        bt.setFromOpenGLMatrix(&m[0][0]);
        c->syncedVersion_ = t->Version();
    } else {
        bt = ToBt(t->Position(), t->Rotation());
    }
    // Only a real move wakes a moving body: a transform rewritten with the placement it already
    // has (a view turned by nothing, a position written back) leaves a sleeping body asleep.
    if (!b->kinematic_ && !SamePlacement(bt, body->getWorldTransform())) body->activate(true);
    body->setWorldTransform(bt);
    body->setInterpolationWorldTransform(bt);
    world_->updateSingleAabb(body);
    b->syncedVersion_ = t->Version();
}

void PhysicsWorld::SyncTransforms() {
    SyncSolids();
    SyncTriggers(kAllLayers);
}

void PhysicsWorld::SyncFor(LayerMask mask, QueryTriggers triggers) {
    SyncSolids();
    if (triggers == QueryTriggers::Collide) SyncTriggers(mask);
}

// Inlined in the walk over the triggers: most calls find the sphere worked out already (several
// rays of a frame ask about the same pose).
[[gnu::always_inline]] inline bool PhysicsWorld::MayReach(Collider* c, const NearRay& ray) {
    if (const uint64_t version = c->GetTransform()->Version();
        c->nearFor_ != version && !CacheNear(c, version))
        return true;
    const glm::dvec3 v = glm::dvec3(c->nearCentre_) - ray.origin;
    const double along = glm::dot(v, ray.dir);
    const glm::dvec3 off = v - ray.dir * std::clamp(along, 0.0, ray.length);
    // And for the rounding of the ray's own direction and origin.
    const double reach = c->nearRadius_ + (std::abs(along) + ray.originSize) * 1e-4;
    return glm::dot(off, off) <= reach * reach;
}

void PhysicsWorld::SyncTriggers(LayerMask layers, const NearRay* near, std::vector<Collider*>* visible) {
    const LayerMask stale = layers & ~(freshAt_ == Transform::LatestVersion() ? fresh_ : 0);
    // The list holds colliders without a body only.
    SplitColliders();
    // A registered collider's layers are in range (objects keep theirs so): no check in the walk.
    auto bit = [](int layer) { return LayerMask{1} << layer; };
    // What the ray's walk would see: a trigger of its layers, as the broadphase files it, that is
    // where it is now.
    auto see = [&](Collider* c) {
        if (visible && (bit(c->syncedLayer_) & layers) && !LeftBehind(c)) visible->push_back(c);
    };
    if (!stale) {
        if (visible)
            for (Collider* c : triggers_) see(c);
        return;
    }
    // One that left a stale layer is synced too, so that queries of its old layer stop seeing it.
    LayerMask left = 0;  // layers where a ray's sync left a moved trigger behind
    for (size_t i = 0; i < triggers_.size(); ++i) {
        Collider* c = triggers_[i];
        const int layer = c->GetGameObject()->Layer();
        const LayerMask own = bit(layer);
        if (!((own | bit(c->syncedLayer_)) & stale)) {
            see(c);
            continue;
        }
        if (layer == c->syncedLayer_) {
            if (c->GetTransform()->Version() == c->syncedVersion_) {
                if (visible && (own & layers)) visible->push_back(c);
                continue;
            }
            if (near && !MayReach(c, *near)) {
                left |= own;
                continue;
            }
        }
        SyncCollider(c);
        if (visible && (own & layers)) visible->push_back(c);
    }
    // Read after the walk: reading a version can hand out new ones (a transform takes its own
    // after an ancestor moved), and nothing moved meanwhile.
    if (const uint64_t synced = Transform::LatestVersion(); synced != freshAt_) {
        freshAt_ = synced;
        fresh_ = 0;
    }
    fresh_ |= stale & ~left;
}

bool PhysicsWorld::CacheNear(Collider* c, uint64_t version) {
    const Transform* t = c->GetTransform();
    // The lossy scale's product, walked here: the transform's own walk works out the rotation
    // too, which a trigger the ray passes far from never needs.
    glm::vec3 scale = t->LocalScale();
    for (const Transform* p = t->Parent(); p; p = p->Parent()) scale *= p->LocalScale();
    scale = glm::abs(scale);
    if (scale != c->shapeScale_) return false;  // its shape is rebuilt at the sync
    // The shape sits at Position() + rotation * (centre * scale), and a rotation keeps lengths;
    // room is left for the float rounding of the pose.
    c->nearCentre_ = t->Position();
    c->nearRadius_ = (c->shapeReach_ + glm::length(c->Center() * scale)) * 1.001f +
                     glm::length(c->nearCentre_) * 1e-4f + 1e-3f;
    c->nearFor_ = version;
    return true;
}

bool PhysicsWorld::LeftBehind(const Collider* c) {
    return c->registered_ && c->isTrigger_ && c->GetTransform()->Version() != c->syncedVersion_;
}

void PhysicsWorld::SyncSolids() {
    uint64_t now = Transform::LatestVersion();
    if (now == syncedAt_) return;
    // Hooks of a sync never move transforms, so one pass settles everything. Bodies whose shape
    // was rescaled are rebuilt first, outside the walk over the list they change.
    std::vector<Rigidbody*> rescaled;
    for (Rigidbody* b : bodies_)
        if (Collider* c = b->collider_.Get(); c && c->shape_ &&
                                              b->syncedVersion_ != b->GetTransform()->Version() &&
                                              glm::abs(b->GetTransform()->LossyScale()) != c->shapeScale_)
            rescaled.push_back(b);
    for (Rigidbody* b : rescaled) {
        auto old = std::move(b->collider_->shape_);
        b->Build();
    }
    SplitColliders();
    for (size_t i = 0; i < solids_.size(); ++i)
        if (Collider* c = solids_[i]; c->GetGameObject()->Layer() != c->syncedLayer_ ||
                                      c->GetTransform()->Version() != c->syncedVersion_)
            SyncCollider(c);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
    syncedAt_ = Transform::LatestVersion();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (b->kinematic_) continue;
        btRigidBody* body = b->body_.get();
        if (!body->isActive()) continue;
        const btTransform& bt = body->getWorldTransform();
        glm::quat r = ToGlm(bt.getRotation());
        glm::vec3 p = ToGlm(bt.getOrigin());
        Transform* t = b->GetTransform();
        if (Collider* c = b->collider_.Get()) p -= r * (c->Center() * glm::abs(t->LossyScale()));
        t->SetPosition(p);
        if (!b->freezeRotation_) t->SetRotation(r);
        b->syncedVersion_ = t->Version();
        if (Collider* c = b->collider_.Get()) c->syncedVersion_ = t->Version();
    }
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    syncedAt_ = 0;  // layers may have changed without any transform moving
    fresh_ = 0;
    SyncSolids();
    // Without rigid bodies Bullet's step moves nothing and finds no pair (the pair filter wants a
    // moving body), yet it still walks every collider for its islands: skip it.
    if (!bodies_.empty()) {
        float dt = Time::FixedDeltaTime();
        for (SpringJoint* j : joints_) j->ApplyForces(dt);
        world_->stepSimulation(dt, 0, dt);
        WriteBack();
        SyncSolids();
    }
    DispatchContacts();
    DispatchTriggers();
}

void PhysicsWorld::DispatchContacts() {
    if (touching_.empty() && dispatcher_->getNumManifolds() == 0) return;
    World::WalkScope walk;  // handlers may ask to destroy at once
    std::map<Pair, PairRefs> now;
    struct Entered {
        Ref<Collider> a, b;
        std::vector<ContactPoint> contacts;  // normals towards a
        glm::vec3 relative{0.f};
    };
    std::vector<Entered> entered;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = 0;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= 0.001f) ++points;
        if (points == 0) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b) continue;
        bool swap = a->InstanceId() > b->InstanceId();
        if (swap) std::swap(a, b);
        Pair key{a->InstanceId(), b->InstanceId()};
        if (now.count(key)) continue;
        now[key] = {a, b};
        if (touching_.count(key)) continue;
        Entered e{a, b, {}, {}};
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > 0.001f) continue;
            // Bullet's normal points from body 1 to body 0.
            glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
            if (swap) normal = -normal;
            glm::vec3 mid = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
            e.contacts.push_back({mid, normal, p.getDistance(), a, b});
        }
        auto vel = [](Collider* c) {
            return c->AttachedRigidbody() ? c->AttachedRigidbody()->Velocity() : glm::vec3(0.f);
        };
        e.relative = vel(a) - vel(b);
        entered.push_back(std::move(e));
    }
    std::vector<PairRefs> left;
    for (auto& [key, refs] : touching_)
        if (!now.count(key)) left.push_back(refs);
    touching_ = std::move(now);

    for (auto& e : entered) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        Collision toA{b, b->GetGameObject(), b->AttachedRigidbody(), e.relative, e.contacts};
        ForListeners(a, e.b, [&](PhysicsListener* l) {
            toA.rigidbody = e.b->AttachedRigidbody();
            l->OnCollisionEnter(toA);
        });
        // Read b's view only now: a's handlers may have removed a's body or collider.
        if (!(a = e.a.Get()) || !(b = e.b.Get())) continue;
        Collision toB{a, a->GetGameObject(), a->AttachedRigidbody(), -e.relative, e.contacts};
        for (auto& c : toB.contacts) {
            c.normal = -c.normal;
            std::swap(c.thisCollider, c.otherCollider);
        }
        ForListeners(b, e.a, [&](PhysicsListener* l) {
            toB.rigidbody = e.a->AttachedRigidbody();
            l->OnCollisionEnter(toB);
        });
    }
    for (auto& p : left) {
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (!a || !b) continue;
        Collision toA{b, b->GetGameObject(), b->AttachedRigidbody(), {}, {}};
        ForListeners(a, p.b, [&](PhysicsListener* l) {
            toA.rigidbody = p.b->AttachedRigidbody();
            l->OnCollisionExit(toA);
        });
        if ((b = p.b.Get()) && (a = p.a.Get())) {
            Collision toB{a, a->GetGameObject(), a->AttachedRigidbody(), {}, {}};
            ForListeners(b, p.a, [&](PhysicsListener* l) {
                toB.rigidbody = p.a->AttachedRigidbody();
                l->OnCollisionExit(toB);
            });
        }
    }
}

bool PhysicsWorld::ReadListeners() {
    World& world = World::Get();
    if (registryOf_ != &world) {
        registryOf_ = &world;
        registry_ = &world.Registry<PhysicsListener>();
        listeners_.clear();
        ++listenersRead_;
    }
    const std::vector<PhysicsListener*>& items = registry_->Items();
    bool same = items.size() == listeners_.size();
    for (size_t i = 0; same && i < items.size(); ++i)
        same = items[i] == listeners_[i].listener && listeners_[i].ref.Get() == listeners_[i].component;
    if (same) return false;
    listeners_.clear();
    listening_.clear();
    for (PhysicsListener* l : items) {
        auto* c = const_cast<Component*>(ComponentRegistry<PhysicsListener>::AsComponent(l));
        listeners_.push_back({l, c, Ref<Component>(c)});
        listening_.push_back(c->GetGameObject());
    }
    std::sort(listening_.begin(), listening_.end());
    ++listenersRead_;
    return true;
}

const std::vector<Ref<Collider>>& PhysicsWorld::Testers() {
    ReadListeners();
    if (testersFor_ == std::make_pair(listenersRead_, members_)) return testers_;
    testersFor_ = {listenersRead_, members_};
    testers_.clear();
    if (listening_.empty()) return testers_;
    for (Collider* c : colliders_)
        if (HasListener(c, listening_)) testers_.push_back(c);
    for (Rigidbody* b : bodies_)
        if (Collider* c = b->collider_.Get(); c && HasListener(c, listening_)) testers_.push_back(c);
    return testers_;
}

void PhysicsWorld::DispatchTriggers() {
    World::WalkScope walk;  // handlers may ask to destroy at once
    std::map<Pair, PairRefs> now;
    // Only pairs someone hears are looked for: each collider with a listener tests its own
    // overlaps. Hundreds of silent trigger zones (hit boxes) then cost nothing here.
    const std::vector<Ref<Collider>>& testers = Testers();
    if (testers.empty() && overlapping_.empty()) return;
    if (!testers.empty()) SyncTriggers(kAllLayers);
    for (const Ref<Collider>& ref : testers) {
        Collider* t = ref.Get();
        if (!t) continue;  // destroyed while attached to a body
        Touching cb(kAllLayers, QueryTriggers::Collide, t->BodyObject());
        world_->contactTest(t->BodyObject(), cb);
        for (Collider* o : cb.found) {
            if (o->GetGameObject() == t->GetGameObject()) continue;
            if (!t->IsTrigger() && !o->IsTrigger()) continue;
            Collider* a = t;
            Collider* b = o;
            if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
            now[{a->InstanceId(), b->InstanceId()}] = {a, b};
        }
    }
    std::vector<std::pair<PairRefs, int>> events;  // 0 enter, 1 stay, 2 exit
    for (auto& [key, refs] : now) events.push_back({refs, overlapping_.count(key) ? 1 : 0});
    for (auto& [key, refs] : overlapping_)
        if (!now.count(key)) events.push_back({refs, 2});
    overlapping_ = std::move(now);
    for (auto& [refs, kind] : events) {
        auto send = [kind](Collider* self, const Ref<Collider>& otherRef) {
            Collider* other = otherRef.Get();
            ForListeners(self, otherRef, [&](PhysicsListener* l) {
                if (kind == 0)
                    l->OnTriggerEnter(other);
                else if (kind == 1)
                    l->OnTriggerStay(other);
                else
                    l->OnTriggerExit(other);
            });
        };
        if (Live(refs.a) && Live(refs.b)) send(refs.a.Get(), refs.b);
        if (Live(refs.a) && Live(refs.b)) send(refs.b.Get(), refs.a);
    }
}

// ---- queries -----------------------------------------------------------------------------------

float PhysicsWorld::ClampLength(const glm::vec3& origin, float maxDistance) const {
    // An unlimited ray is cut where it leaves the world's bounds: Bullet's fractions lose precision
    // on huge rays.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // The farthest corner takes the farther side on each axis: the same number as the longest of
    // the eight corner distances, with one square root.
    const glm::vec3 a = ToGlm(lo) - origin, b = ToGlm(hi) - origin;
    const glm::vec3 corner(std::abs(a.x) < std::abs(b.x) ? b.x : a.x,
                           std::abs(a.y) < std::abs(b.y) ? b.y : a.y,
                           std::abs(a.z) < std::abs(b.z) ? b.z : a.z);
    return std::min(maxDistance, glm::length(corner) + 1.f);
}

std::optional<PhysicsWorld::QuerySegment> PhysicsWorld::PrepareQuery(const glm::vec3& origin,
                                                                     const glm::vec3& direction,
                                                                     float maxDistance, LayerMask mask,
                                                                     QueryTriggers triggers) {
    float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0)) return std::nullopt;
    SyncFor(mask, triggers);
    float reach = ClampLength(origin, maxDistance);
    return QuerySegment{origin, origin + direction / len * reach, reach};
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    // Of the moved triggers (a crowd's hit zones, each frame) only those near the ray are synced,
    // and the ray skips the rest: it could not hit them where they are now.
    SyncSolids();
    std::vector<Collider*>& zones = rays_->triggers;
    zones.clear();
    if (triggers == QueryTriggers::Collide) {
        const NearRay ray{glm::dvec3(origin), glm::dvec3(direction / len), maxDistance,
                          glm::length(glm::dvec3(origin))};
        SyncTriggers(mask, &ray, &zones);
    }
    const float reach = ClampLength(origin, maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    const glm::vec3 dir = glm::normalize(direction);
    RayOnObject best, here;
    bool found = false;
    auto consider = [&](btCollisionObject* o) {
        if (!RayOn(o, from, to, dir, reach, here)) return;
        if (!found || here.Before(best)) best = here;
        found = true;
    };
    // Every collider the broadphase's walk would have tested, in three parts; the nearest hit
    // does not depend on the order they are tried in.
    RayBox ray(from, to);
    auto solid = [&](Collider* c) {
        if ((Layers::Bit(c->syncedLayer_) & mask) && ray.Crosses(LeafOf(c->object_.get())))
            consider(c->object_.get());
    };
    // A few solids (a battle holds about a dozen) are tried one by one: the tree's walk would test
    // more boxes than it spares. A leaf the ray crosses lies in every box above it, so both ways
    // try the same solids.
    constexpr size_t kSolidsWithoutTree = 16;
    SplitColliders();
    if (solids_.size() <= kSolidsWithoutTree) {
        for (Collider* c : solids_) solid(c);
    } else {
        LeafVisit visit(solid);
        rays_->solids.rayTestInternal(rays_->solids.m_root, from, to, ray.inverse, ray.signs, ray.lambdaMax,
                                      btVector3(0, 0, 0), btVector3(0, 0, 0), rays_->stack, visit);
    }
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_.get();
        const btBroadphaseProxy* p = body->getBroadphaseHandle();
        if (PassesFilter(p, mask, triggers) && ray.Crosses(LeafOf(body))) consider(body);
    }
    for (Collider* c : zones)
        if (ray.Crosses(LeafOf(c->object_.get()))) consider(c->object_.get());
    if (found && hit) FillHit(*hit, best);
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    auto seg = PrepareQuery(origin, direction, maxDistance, mask, triggers);
    if (!seg) return out;
    const btVector3 from = ToBt(seg->from), to = ToBt(seg->to);
    const glm::vec3 dir = glm::normalize(direction);
    std::vector<RayOnObject> hits;
    RayOnObject here;
    RayVisit visit(from, to, [&](const btBroadphaseProxy* p) {
        if (!PassesFilter(p, mask, triggers)) return;
        if (RayOn(static_cast<btCollisionObject*>(p->m_clientObject), from, to, dir, seg->reach, here))
            hits.push_back(here);
    });
    broadphase_->rayTest(from, to, visit);
    std::sort(hits.begin(), hits.end(),
              [](const RayOnObject& a, const RayOnObject& b) { return a.Before(b); });
    out.resize(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) FillHit(out[i], hits[i]);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    SyncFor(mask, triggers);
    const float r = std::max(radius, 1e-4f);
    std::vector<Collider*> found;
    // Bullet's contact test, for shapes without a closed form; built on first need.
    std::optional<btSphereShape> sphere;
    std::optional<btCollisionObject> probe;
    BoxVisit visit([&](const btBroadphaseProxy* p) {
        if (!PassesFilter(p, mask, triggers)) return;
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        ShapeTest t = SphereVsShape(*o->getCollisionShape(), o->getWorldTransform(), center, r);
        if (t == ShapeTest::Unhandled) {
            if (!probe) {
                sphere.emplace(r);
                probe.emplace();
                probe->setCollisionShape(&*sphere);
                probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
            }
            Touching cb(mask, triggers, &*probe);
            world_->contactPairTest(&*probe, o, cb);
            t = cb.found.empty() ? ShapeTest::Miss : ShapeTest::Hit;
        }
        if (t == ShapeTest::Hit) found.push_back(ColliderOf(o));
    });
    broadphase_->aabbTest(ToBt(center - glm::vec3(r)), ToBt(center + glm::vec3(r)), visit);
    // One proxy per collider, so each is found once; ordered by id, never by the tree.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit* hit, float maxDistance, LayerMask mask, QueryTriggers triggers,
                              const Collider* ignore) {
    auto seg = PrepareQuery(origin, direction, maxDistance, mask, triggers);
    if (!seg) return false;
    float reach = seg->reach;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform from(btQuaternion::getIdentity(), ToBt(seg->from));
    btTransform to(btQuaternion::getIdentity(), ToBt(seg->to));
    NearestSweep cb(from.getOrigin(), to.getOrigin(), mask, triggers, ignore);
    cb.atStart = OverlapSphere(origin, radius, mask, triggers);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit)
        FillHit(*hit, cb.m_hitCollisionObject, ToGlm(cb.m_hitPointWorld), ToGlm(cb.m_hitNormalWorld),
                cb.m_closestHitFraction * reach);
    return true;
}

}  // namespace engine
