// LayoutRebuilder: lays out a UI tree: preferred sizes bottom-up, then the size fitters and the
// layout groups top-down, widths before heights.
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
    // The same at once for one subtree (after a change the frame's pass would pick up later).
    static void ForceRebuildLayoutImmediate(RectTransform* root) { Rebuild(root); }
};

}  // namespace engine
