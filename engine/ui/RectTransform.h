// RectTransform: the UI rectangle of an object, laid out inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position (the pivot's
// offset from the anchor point) and a size delta (size beyond the anchors' span). It drives the
// object's Transform local position; setting that position directly moves the anchored position.
#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { ++roster_; }
    ~RectTransform() override { ++roster_; }

    // The object's rect transform, added when missing.
    static RectTransform* Of(GameObject* go);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 OffsetMin() const;  // lower-left corner from the lower-left anchor
    glm::vec2 OffsetMax() const;  // upper-right corner from the upper-right anchor
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);
    void SetOffsetMin(const glm::vec2& v);
    void SetOffsetMax(const glm::vec2& v);
    // Fills the parent: anchors 0..1, offsets 0.
    void Stretch();
    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local space, relative to the pivot.
    UIRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    void GetWorldCorners(glm::vec3 out[4]) const;

    RectTransform* ParentRect() const;
    // The root canvas this rectangle is drawn on, if any.
    Canvas* RootCanvas() const;

    // Brings the local position up to date with the parent's rectangle. Cheap when neither this
    // rectangle, its transform's local position nor any rectangle above it changed since; a few
    // compares when nothing a rectangle reads changed anywhere.
    void Sync() const;
    // Makes every rectangle lay out again on its next use (after a change Sync cannot see, such
    // as a canvas scaler's or camera's settings).
    static void Bump() { ++generation_; }

private:
    friend class Canvas;
    struct SyncKey {
        uint64_t rects = 0;   // generation_
        uint64_t parent = 0;  // the parent rectangle's shape stamp (0: none)
        int width = 0, height = 0;
        bool driven = false;  // by a canvas on this object
        bool operator==(const SyncKey&) const = default;
    };
    // What every rectangle up to the top of this one's chain read, as counters that move on any
    // change: equal means the whole chain is still as its last sync left it.
    struct QuietKey {
        uint64_t roster = 0;   // roster_
        uint64_t rects = 0;    // generation_
        uint64_t shapes = 0;   // shapes_: no rectangle with children changed size or pivot
        uint64_t version = 0;  // the transform's: neither it nor anything above it moved
        int width = 0, height = 0;
        bool operator==(const QuietKey&) const = default;
    };
    // The key as it stands, the parent rectangle synced first.
    SyncKey CurrentKey() const;
    bool UpToDate() const;
    bool Quiet() const;
    void NoteQuiet() const;  // after a sync: what Quiet compares with
    void Relayout() const;
    void Settled() const;  // after a relayout: records what it read and what children read
    void Changed() const;  // after a setter changed something
    glm::vec2 ParentMin(glm::vec2& size) const;
    void WriteLocal() const;
    bool Driven() const;

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.f};
    mutable glm::vec2 anchoredPosition_{0.f};
    mutable glm::vec2 size_{100.f};
    mutable glm::vec2 lastLocal_{0.f};  // the local position last written
    mutable glm::vec2 lastRef_{0.f};    // the anchor point it was written for
    mutable uint32_t lastParent_ = 0;
    mutable SyncKey synced_;
    mutable bool everSynced_ = false;
    mutable Canvas::DriveKey drivenBy_;  // what the driving canvas read at the last sync
    // Stamped anew from one counter whenever size_ or pivot_, what children read, change; so a
    // stamp also tells one rectangle from another.
    mutable uint64_t shape_ = 0;
    mutable glm::vec2 shapeSize_{0.f}, shapePivot_{0.f};
    // Cached: looked up again when the parent or the hierarchy changes.
    mutable Ref<RectTransform> parentRect_;
    mutable const Transform* parentRectOf_ = nullptr;
    mutable uint64_t parentRectAt_ = 0;
    mutable QuietKey quiet_;
    // The canvas-driven rectangle at the top of the chain (none for a world or loose one), valid
    // while roster_ is quiet_'s.
    mutable const RectTransform* top_ = nullptr;
    // False when the chain holds a canvas below its root: that one's place as root can change
    // with no counter moving (a canvas above asked to be destroyed), so it is checked in full.
    mutable bool plain_ = false;
    Ref<Canvas> canvas_;  // set by the canvas on this object
    static inline uint64_t generation_ = 1;
    static inline uint64_t shapes_ = 0;  // rises when a rectangle with children resizes or re-pivots
    // Rises when a rectangle or canvas is made or freed: the other hierarchy changes (activity,
    // order, other components) leave layout alone, and a new parent moves the transform.
    static inline uint64_t roster_ = 0;
};

}  // namespace engine
