/*
 * Builds Bullet shapes from component sizes and the object's scale, and decides which Bullet
 * object carries them. An enabled collider is either carried by a Rigidbody of the same object,
 * linked through body_, or registered in PhysicsWorld with a static object of its own; OnEnable
 * and OnDisable make and undo that choice. Shape() builds on demand through the subclass's
 * MakeShape. Size setters mark the shape stale through ShapeChanged, and
 * PhysicsWorld::SyncCollider then rebuilds it. AppendTriangles adds world-space geometry to the
 * caller's buffers.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Bullet keeps a collision margin around convex shapes; keep it small against the shape.
void FitMargin(btCollisionShape* s, float smallestHalfExtent) {
    // A half extent of 0.5 gives 0.025; from 0.8 upwards the cap of 0.04 holds.
    s->setMargin(std::clamp(smallestHalfExtent * 0.05f, 0.0001f, 0.04f));
}

// Adds triangle (a, b, c) so that its winding gives a normal along `outward`.
void AddTri(std::vector<int>& idx, const std::vector<glm::vec3>& v, int a, int b, int c,
            const glm::vec3& outward) {
    glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    // Swapping two corners reverses the winding. A mirroring matrix flips triangles, so the side
    // is tested rather than assumed.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
}

// Appends the eight corners of a local box through `m` and its twelve triangles.
void AppendBox(const glm::mat4& m, const glm::vec3& center, const glm::vec3& half,
               std::vector<glm::vec3>& verts, std::vector<int>& idx) {
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c = center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        verts.push_back(glm::vec3(m * glm::vec4(c, 1.f)));
    }
    glm::vec3 mid = glm::vec3(m * glm::vec4(center, 1.f));
    // Faces as corner bit masks: fixed axis bit and its value.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            int corners[4];
            int n = 0;
            for (int i = 0; i < 8; ++i)
                if (((i >> axis) & 1) == side) corners[n++] = base + i;
            glm::vec3 faceMid =
                (verts[corners[0]] + verts[corners[1]] + verts[corners[2]] + verts[corners[3]]) * 0.25f;
            glm::vec3 out = faceMid - mid;
            // corners[0..3] in bit order form a quad 0-1-3-2.
            AddTri(idx, verts, corners[0], corners[1], corners[3], out);
            AddTri(idx, verts, corners[0], corners[3], corners[2], out);
        }
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    if (Rigidbody* rb = body_.Get()) {
        body_.Reset();
        rb->collider_.Reset();
    }
    if (registered_)
        if (auto* w = World::Get().FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

void Collider::SetTrigger(bool on) {
    const bool changed = on != isTrigger_;
    isTrigger_ = on;
    ApplyFlags();
    // The world keeps triggers and solids apart, so it has to file a registered collider again
    // when its kind changes.
    if (changed && registered_)
        if (auto* w = World::Get().FindService<PhysicsWorld>()) w->TriggerChanged(this);
}

void Collider::ApplyFlags() {
    btCollisionObject* o = BodyObject();
    // Before the first registration there is no object; AddCollider calls this again once it has
    // made one.
    if (!o) return;
    int f = o->getCollisionFlags();
    f = isTrigger_ ? (f | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                   : (f & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setCollisionFlags(f);
    if (material_) {
        o->setFriction(material_->friction);
        o->setRestitution(material_->bounciness);
    }
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    // Zero marks the pose as never synced, so SyncCollider moves a registered shape to the new
    // centre even if the transform stood still.
    syncedVersion_ = 0;
    nearFor_ = 0;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> m) {
    material_ = std::move(m);
    ApplyFlags();
}

Rigidbody* Collider::AttachedRigidbody() const { return body_.Get(); }

btCollisionObject* Collider::BodyObject() const {
    if (Rigidbody* rb = body_.Get()) return rb->Body();
    return object_.get();
}

btCollisionShape* Collider::Shape() {
    if (!shape_) {
        shapeScale_ = glm::abs(GetTransform()->LossyScale());
        shape_ = MakeShape(shapeScale_);
        btVector3 lo, hi;
        shape_->getAabb(btTransform::getIdentity(), lo, hi);
        // Takes the larger absolute value on each axis: bounds from (-1, -2, -1) to (1, 2, 1)
        // reach sqrt(6), about 2.45. CacheNear relies on this not being less than the true reach.
        shapeReach_ = glm::length(glm::max(glm::abs(ToGlm(lo)), glm::abs(ToGlm(hi))));
        nearFor_ = 0;
    }
    return shape_.get();
}

void Collider::ShapeChanged() {
    shapeScale_ = glm::vec3(-1.f);  // forces a rebuild at the next sync
    syncedVersion_ = 0;
    nearFor_ = 0;
    if (auto* w = World::Get().FindService<PhysicsWorld>(); w && (registered_ || body_))
        w->SyncCollider(this);
}

glm::mat4 Collider::ShapeToWorld() const { return ShapeToWorld(glm::abs(GetTransform()->LossyScale())); }

glm::mat4 Collider::ShapeToWorld(const glm::vec3& absScale) const {
    Transform* t = GetTransform();
    glm::quat r = t->Rotation();
    // Scale goes into the offset but not the matrix, since the shape has it built in: centre (0,
    // 1, 0) at scale 2 lies 2 units along the object's own y axis.
    glm::vec3 p = t->Position() + r * (center_ * absScale);
    return glm::translate(glm::mat4(1.f), p) * glm::toMat4(r);
}

void Collider::Bounds(glm::vec3& min, glm::vec3& max) const {
    btCollisionObject* o = BodyObject();
    if (!o || !o->getCollisionShape()) {
        min = max = GetTransform()->Position();
        return;
    }
    btVector3 a, b;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), a, b);
    min = ToGlm(a);
    max = ToGlm(b);
}

void Collider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    // Solids without a triangle form count as their bounding box in local space.
    btCollisionObject* o = BodyObject();
    if (!o || !o->getCollisionShape()) return;
    btVector3 a, b;
    o->getCollisionShape()->getAabb(btTransform::getIdentity(), a, b);
    AppendBox(ShapeToWorld(), ToGlm((a + b) * 0.5f), ToGlm((b - a) * 0.5f), vertices, indices);
}

void Collider::OnEnable() {
    if (body_) return;
    Rigidbody* rb = GetGameObject()->GetComponent<Rigidbody>();
    // A body already in the world without a collider is rebuilt to take this one. If that does not
    // attach it, or the body is not in the world yet, the collider registers on its own.
    if (rb && rb->inWorld_ && !rb->collider_) {
        rb->Build();
        if (body_) return;
    }
    PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
    if (Rigidbody* rb = body_.Get()) {
        // Both links are cut before Build, so that the body is rebuilt without this shape.
        body_.Reset();
        rb->collider_.Reset();
        if (rb->inWorld_) rb->Build();
        return;
    }
    if (registered_)
        if (auto* w = World::Get().FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

// ---- shapes ------------------------------------------------------------------------------------

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // The floor keeps a flat box, such as a size of 0 on y, from having zero thickness.
    glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(1e-4f));
    auto s = std::make_unique<btBoxShape>(ToBt(half));
    FitMargin(s.get(), std::min({half.x, half.y, half.z}));
    return s;
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    Transform* t = GetTransform();
    // LocalToWorld already scales, so the unscaled size is passed here.
    AppendBox(t->LocalToWorld(), Center(), size_ * 0.5f, vertices, indices);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    // Takes the largest axis, as a Bullet sphere cannot be stretched: radius 0.5 at scale (1, 3,
    // 2) gives 1.5.
    float r = std::max(radius_ * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    return std::make_unique<btSphereShape>(r);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    int a = direction_;
    float along = scale[a];
    // The two other axes: for direction 1 these are z and x. At scale (1, 2, 3) with radius 0.5
    // and height 2, the radius becomes 1.5 and the cylinder 4 - 3 = 1.
    float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    float r = std::max(radius_ * across, 1e-4f);
    float cyl = std::max(height_ * along - 2.f * r, 0.f);
    if (a == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Drops an incomplete last triangle: 8 indices become 6.
    indices_.resize(indices_.size() / 3 * 3);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    if (convex_ || indices_.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const auto& v : vertices_) hull->addPoint(ToBt(v * scale), false);
        if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.001f);
        return hull;
    }
    // The mesh outlives every shape built on it; a new one is made only for a new scale.
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        // at() throws for an index outside the vertices instead of reading past them.
        auto at = [&](int k) { return ToBt(vertices_.at(static_cast<size_t>(indices_[i + k])) * scale); };
        mesh->addTriangle(at(0), at(1), at(2), true);
    }
    // The shape refers to the mesh without owning it, so triangles_ must keep the mesh.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    triangles_ = std::move(mesh);
    return shape;
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    if (convex_) {
        Collider::AppendTriangles(vertices, indices);
        return;
    }
    glm::mat4 m = GetTransform()->LocalToWorld();
    int base = static_cast<int>(vertices.size());
    // The centre is added before the matrix, so it is scaled and turned with the vertices.
    for (const auto& v : vertices_) vertices.push_back(glm::vec3(m * glm::vec4(v + Center(), 1.f)));
    // Shifts by the vertices already there: with 100 present, index 2 becomes 102.
    for (int i : indices_) indices.push_back(base + i);
}

}  // namespace engine
