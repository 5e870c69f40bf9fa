// LayoutRebuilder: lays out a UI tree: preferred sizes bottom-up, then the size fitters and the
// layout groups top-down, widths before heights.
#pragma once
#include <vector>

namespace engine {

class Component;
class Graphic;
class RectTransform;

class LayoutRebuilder {
public:
    // Also lists the subtree's enabled graphics in drawing order into `graphics` when given, and
    // into `watched` what the layout read through plain fields: the layout groups and fitters,
    // and the texts, images and layout elements whose sizes they take.
    static void Rebuild(RectTransform* root, std::vector<Graphic*>* graphics = nullptr,
                        std::vector<Component*>* watched = nullptr);
    // The same at once for one subtree (after a change the frame's pass would pick up later).
    static void ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }
};

}  // namespace engine
