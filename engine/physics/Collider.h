// Colliders: shapes attached to scene objects. Each follows its object's transform at every fixed
// step, sits on the object's layer and answers the physics queries; a trigger reports overlaps
// instead of colliding. A collider with a rigid body on the same object moves with that body.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleMesh;

namespace engine {

class Rigidbody;
class PhysicsWorld;

struct PhysicsMaterial {
    std::string name;
    float friction = 0.6f;
    float bounciness = 0.f;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    // Offset of the shape in the object's local space (scaled with the object).
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> m);

    Rigidbody* AttachedRigidbody() const;
    // World-space axis-aligned bounds as the physics world last saw them.
    void Bounds(glm::vec3& min, glm::vec3& max) const;

    // The shape's surface as world-space triangles (solids approximated), for the nav mesh.
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

    // Physics internals.
    btCollisionObject* BodyObject() const;  // the object the queries see (own or the rigid body's)
    btCollisionShape* Shape();              // built on first use; the world rebuilds it on rescale
    glm::mat4 ShapeToWorld() const;         // object pose plus centre, without scale
    glm::mat4 ShapeToWorld(const glm::vec3& absScale) const;  // the same, with the scale known

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Builds the shape for the object's world scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Drops the shape so that the next sync builds it anew (size changed).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    void ApplyFlags();

    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
    std::shared_ptr<PhysicsMaterial> material_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // used while no rigid body carries the shape
    glm::vec3 shapeScale_{0.f};
    float shapeReach_ = 0.f;  // the shape's farthest point from its origin, margin included
    // A sphere around the shape where the transform's version `nearFor_` puts it (for rays).
    uint64_t nearFor_ = 0;
    glm::vec3 nearCentre_{0.f};
    float nearRadius_ = 0.f;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    Ref<Rigidbody> body_;      // the rigid body carrying this shape, while attached
    bool registered_ = false;  // own object is in the physics world
};

class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& s);
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.f};
};

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    // Full height including both caps.
    float Height() const { return height_; }
    void SetHeight(float h);
    // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

// Triangles in the object's local space. Concave unless marked convex (a convex hull of the
// vertices), which a moving rigid body needs.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    bool Convex() const { return convex_; }
    void SetConvex(bool on);
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
    mutable std::unique_ptr<btTriangleMesh> triangles_;
};

}  // namespace engine
