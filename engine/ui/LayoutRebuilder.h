// LayoutRebuilder: lays out a UI tree: preferred sizes bottom-up, then the size fitters and the
// layout groups top-down, widths before heights.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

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
    // The top of what a change at `changed` can move, no higher than `top`: the first object
    // up whose parent has no layout group or size fitter to read the sizes below it.
    static Transform* RegionOf(Transform* changed, const Transform* top);
    // Whether a layout group or size fitter on `parent` reads the sizes of its children.
    static bool LaysOutChildren(const Transform* parent);
    // The same at once for one subtree (after a change the frame's pass would pick up later).
    static void ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }
};

}  // namespace engine
