// Transform: position, rotation and scale relative to the parent, and the ordered children.
// Axes follow the left-handed convention the game's data assumes: +X right, +Y up, +Z forward;
// Euler angles are degrees, applied Z, then X, then Y.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform* Parent() const { return parent_; }
    GameObject* ParentObject() const;
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    // Direct child by exact name, or a relative path "A/B/C" (names may hold spaces and any UTF-8).
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& Children() const { return children_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const {
        const uint64_t v = Version();
        if (cachedFor_ == v) return glm::vec3(cachedWorld_[3]);
        if (positionFor_ == v) return cachedPosition_;
        return ComputePosition();
    }
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const {
        if (poseFor_ != Version()) CachePose();
        return cachedRotation_;
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const {
        if (poseFor_ != Version()) CachePose();
        return cachedLossyScale_;
    }
    // Rotation() and LossyScale() at once.
    void RotationAndLossyScale(glm::quat& rotation, glm::vec3& scale) const {
        if (poseFor_ != Version()) CachePose();
        rotation = cachedRotation_;
        scale = cachedLossyScale_;
    }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    glm::mat4 LocalToWorld() const { return WorldMatrix(); }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Rises whenever this transform or an ancestor moves; caches compare it.
    uint64_t Version() const {
        if (stale_) Refresh();
        return version_;
    }
    // The highest version handed out so far: unchanged means no transform moved anywhere.
    static uint64_t LatestVersion();
    // Rises whenever any object's parent, sibling order, activity, components or their enabled
    // flags change.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }
    // One of those changed at `at` (its components, activity or children).
    static void HierarchyChanged(Transform* at);

    // Change marks, for caches of a whole subtree such as the UI layout: each holds the change
    // period in which it last happened. Reshaped: a hierarchy change anywhere in the subtree.
    // Changed: a hierarchy change or a move anywhere in it. Moved: this transform's own placement
    // (a move or a NotePlaced). Placed: only the NotePlaced ones, what a plain move leaves alone.
    uint64_t ReshapedBelow() const { return reshapedBelow_; }
    uint64_t ChangedBelow() const { return changedBelow_; }
    uint64_t MovedAt() const { return movedAt_; }
    uint64_t PlacedAt() const { return placedAt_; }
    // Ends the current change period and returns it: later changes are marked with a higher one.
    static uint64_t EndChangePeriod() { return changePeriod_++; }
    // Something this transform's placement is made from changed (a UI rectangle's size).
    void NotePlaced();

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void Touch();
    void MarkMoved();
    // Marks the subtree as moved by an ancestor; stops where it already is.
    void MarkStale();
    // Takes a new version after an ancestor moved, ancestors first.
    void Refresh() const;
    void DetachFromParent();
    // The world values, each remembered for the version it was worked out at.
    const glm::mat4& WorldMatrix() const {
        if (cachedFor_ == Version()) return cachedWorld_;
        return ComputeWorld();
    }
    const glm::mat4& ComputeWorld() const;
    // The world matrix's translation column alone, bit for bit as ComputeWorld() would build it.
    glm::vec3 ComputePosition() const;
    // Rotation and lossy scale from one walk up the parents.
    void CachePose() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    // A move re-versions the transform itself at once and only marks its descendants stale:
    // each takes its new version when it is next read (a moved rig is not walked again and again).
    // A stale transform's descendants are all stale.
    mutable uint64_t version_ = 1;
    mutable bool stale_ = false;
    uint64_t reshapedBelow_ = 0, changedBelow_ = 0, movedAt_ = 0, placedAt_ = 0;
    static inline uint64_t hierarchyVersion_ = 1;
    static inline uint64_t changePeriod_ = 1;
    mutable uint64_t cachedFor_ = 0;
    mutable glm::mat4 cachedWorld_{1.f};
    // Most reads want only the position (triggers, aim, audio): it is kept apart so a leaf's whole
    // matrix is not built for it.
    mutable uint64_t positionFor_ = 0;
    mutable glm::vec3 cachedPosition_{0.f};
    // The local matrix, valid until the local values change: a transform moved only by an
    // ancestor (most of an animated rig) rebuilds just the parent product.
    mutable bool localKnown_ = false;
    mutable glm::mat4 cachedLocal_{1.f};
    mutable uint64_t inverseFor_ = 0;
    mutable glm::mat4 cachedInverse_{1.f};
    mutable uint64_t poseFor_ = 0;
    mutable glm::quat cachedRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 cachedLossyScale_{1.f};
};

}  // namespace engine
