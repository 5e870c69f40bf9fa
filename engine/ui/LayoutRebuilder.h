// LayoutRebuilder: lays out a UI tree: preferred sizes bottom-up, then the size fitters and the
// layout groups top-down, widths before heights.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// What a whole layout found under a root, kept for the next one: every object in walk order,
// inactive ones too, with its components. While no object, component or child order under the
// root has changed since (only activity, enabled flags and placements), the next whole layout reads
// this list instead of walking the hierarchy and syncs only the rectangles that can be out of date:
// those that moved, those under a rectangle resized and those that were inactive then. Kept only for
// trees with no layout group, size fitter, layout element or inner canvas, where nothing else is
// laid out or watched.
class LayoutOutline {
public:
    void Clear();

private:
    friend class LayoutRebuilder;
    struct Node {
        const GameObject* object = nullptr;
        uint32_t id = 0, gen = 0;
        uint32_t end = 0;     // the index past its subtree
        uint32_t parent = 0;  // the parent's index (the root's own)
        uint32_t firstPart = 0, parts = 0;
        uint32_t children = 0;
        bool active = false;  // in the hierarchy at the last layout
    };
    struct Part {
        Component* component = nullptr;
        uint32_t id = 0, gen = 0;
        uint8_t kind = 0;
    };
    // Whether the tree under `root` still has the recorded shape.
    bool Holds(const GameObject* root) const;
    void Take(const GameObject* root, uint64_t period);

    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<uint8_t> forced_;  // scratch: a node's rectangles and those below must sync
    uint64_t at_ = 0;              // the change period of the layout that last used it
    bool plain_ = false;
    bool mixed_ = false;  // the tree was found with a group, fitter, element or inner canvas
};

class LayoutRebuilder {
public:
    // Also lists the subtree's enabled graphics in drawing order into `graphics` when given, and
    // into `watched` what the layout read through plain fields: the layout groups and fitters,
    // and the texts, images and layout elements whose sizes they take.
    // Returns the number of objects laid out.
    static size_t Rebuild(RectTransform* root, std::vector<Graphic*>* graphics = nullptr,
                          std::vector<Component*>* watched = nullptr);
    static size_t Rebuild(const GameObject* root, std::vector<Graphic*>* graphics = nullptr,
                          std::vector<Component*>* watched = nullptr);
    // The same for a whole layout that keeps `outline` from one call to the next (`period`: the
    // change period the layout sees to the end of). Does what Rebuild above does, bit for bit.
    static size_t Rebuild(RectTransform* root, std::vector<Graphic*>* graphics,
                          std::vector<Component*>* watched, LayoutOutline& outline, uint64_t period);
    // The top of what a change at `changed` can move, no higher than `top`: the first object
    // up whose parent has no layout group or size fitter to read the sizes below it.
    static Transform* RegionOf(Transform* changed, const Transform* top);
    // Marks that something `t`'s placement is made from changed (a rectangle's size, anchors or
    // pivot), and counts it: a pass that finds the count as it left it knows no rectangle was placed.
    static void NotePlaced(Transform* t);
    static uint64_t Placements() { return placements_; }
    // Whether a layout group or size fitter on `parent` reads the sizes of its children.
    static bool LaysOutChildren(const Transform* parent);
    // The same at once for one subtree (after a change the frame's pass would pick up later).
    static void ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }

private:
    static inline uint64_t placements_ = 0;
};

}  // namespace engine
