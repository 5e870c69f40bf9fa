// PhysicsWorld: the engine service around the Bullet world. At each fixed step it brings moved
// colliders up to date, applies joints, steps the bodies, writes them back to their transforms
// and sends collision and trigger callbacks. Queries go through Physics (Physics.h).
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class SpringJoint;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The current world's; remembered, as every query asks for it.
    static PhysicsWorld& Get() {
        World& w = World::Get();
        if (current_ && currentOf_ == &w) return *current_;
        current_ = &w.GetService<PhysicsWorld>();
        currentOf_ = &w;
        return *current_;
    }

    void BeginFrame() override { SyncSolids(); }
    void FixedStep() override;

    const glm::vec3& Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    // Brings every collider and kinematic body whose transform moved up to date; queries do this
    // themselves when any transform has changed since the last sync, for what they can see.
    void SyncTransforms();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask mask, QueryTriggers triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                    float maxDistance, LayerMask mask, QueryTriggers triggers,
                    const Collider* ignore = nullptr);

    btDiscreteDynamicsWorld* BulletWorld() { return world_.get(); }

    // Registration, called by colliders and bodies as they are enabled and disabled.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void SyncCollider(Collider* c);    // pose, scale and layer of one collider now
    void TriggerChanged(Collider* c);  // a registered collider became a trigger or stopped being one
    void AddJoint(SpringJoint* j);
    void RemoveJoint(SpringJoint* j);

private:
    void SyncBody(Rigidbody* b);
    // Everything but triggers without a body: the step and its solver need only these.
    void SyncSolids();
    // Triggers without a body on the given layers. They are synced only when something can see
    // them (a query of their layer, a listener's overlap test): hundreds of zombie hit zones move
    // every frame, most of them seen only by the hero's aim.
    // With a ray, a moved trigger is brought up to date only if the ray passes near it (within its
    // shape's bounding sphere); the others keep their old place and that ray skips them.
    // In double precision, as each trigger's test takes it.
    struct NearRay {
        glm::dvec3 origin, dir;  // dir of unit length
        double length;
        double originSize;  // |origin|
    };
    // With a ray, `visible` gets the triggers of its layers that it can hit: those where they are now.
    void SyncTriggers(LayerMask layers, const NearRay* near = nullptr,
                      std::vector<Collider*>* visible = nullptr);
    static bool MayReach(Collider* c, const NearRay& ray);
    // Its sphere for the transform's version; false when its shape must be rebuilt first.
    static bool CacheNear(Collider* c, uint64_t version);
    static bool LeftBehind(const Collider* c);  // a trigger a ray's sync left where it was
    // Rays look for colliders without a body in a tree of their own that holds the solids only:
    // the triggers they can see are the few a ray's sync lists, and the broadphase's tree, where
    // the hit zones are most of the leaves, is walked only by the other queries.
    struct RayIndex;
    void PlaceSolid(Collider* c);  // puts a registered solid's bounds in the rays' tree, or takes it out
    void SyncFor(LayerMask mask, QueryTriggers triggers);
    void WriteBack();
    void DispatchContacts();
    void DispatchTriggers();
    // Reads the world's listener registry; true when it changed since the last read.
    bool ReadListeners();
    // The colliders that test their overlaps: those whose object (or body's) holds a listener.
    const std::vector<Ref<Collider>>& Testers();
    float ClampLength(const glm::vec3& origin, float maxDistance) const;
    // The swept segment of a ray or cast: nothing for a zero direction or length. Syncs transforms.
    struct QuerySegment {
        glm::vec3 from, to;
        float reach;
    };
    std::optional<QuerySegment> PrepareQuery(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, LayerMask mask, QueryTriggers triggers);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    // Splits the registered colliders into triggers and solids again after they changed.
    void SplitColliders();

    std::vector<Collider*> colliders_;          // registered own objects
    std::vector<Collider*> triggers_, solids_;  // colliders_ split, in its order
    uint64_t splitFor_ = ~uint64_t{0};          // members_ when they were split
    std::vector<Rigidbody*> bodies_;
    std::unique_ptr<RayIndex> rays_;
    std::vector<SpringJoint*> joints_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    uint64_t syncedAt_ = 0;  // Transform::LatestVersion() at the last solid sync
    // For triggers: the layers all brought up to date when Transform::LatestVersion() was `freshAt_`
    // (every other layer is stale, as that version only rises).
    uint64_t freshAt_ = 0;
    LayerMask fresh_ = 0;

    // The trigger dispatch's view of the listeners, read again only when the registry changed.
    struct ListenerEntry {
        PhysicsListener* listener;
        Component* component;
        Ref<Component> ref;  // tells a freed listener from a new one at the same address
    };
    World* registryOf_ = nullptr;
    ComponentRegistry<PhysicsListener>* registry_ = nullptr;
    std::vector<ListenerEntry> listeners_;
    std::vector<const GameObject*> listening_;  // their objects, sorted
    uint64_t listenersRead_ = 0;                // rises whenever listeners_ changes
    uint64_t members_ = 0;                      // rises as colliders and bodies join and leave
    std::vector<Ref<Collider>> testers_;
    static inline PhysicsWorld* current_ = nullptr;
    static inline const World* currentOf_ = nullptr;
    std::pair<uint64_t, uint64_t> testersFor_{~uint64_t{0}, ~uint64_t{0}};  // (listenersRead_, members_)

    using Pair = std::pair<uint32_t, uint32_t>;  // collider ids, lower first
    struct PairRefs {
        Ref<Collider> a, b;
    };
    std::map<Pair, PairRefs> touching_;     // collision pairs of the last step
    std::map<Pair, PairRefs> overlapping_;  // trigger pairs of the last step
};

}  // namespace engine
