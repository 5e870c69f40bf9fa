// LayoutUtility: the minimum, preferred and flexible sizes of a rectangle along an axis
// (0 horizontal, 1 vertical), from its layout group, text, image and layout element.
#pragma once
#include <vector>

namespace engine {

class RectTransform;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    static LayoutSizes Sizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* rect, int axis) { return Sizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform* rect, int axis) { return Sizes(rect, axis).preferred; }
    static float GetFlexibleSize(const RectTransform* rect, int axis) { return Sizes(rect, axis).flexible; }
    // Active children that take part in a layout (not ignoring it), in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const RectTransform* rect);
};

}  // namespace engine
