// LayoutGroup: places the children of its rectangle. Derived groups say how in SetLayout (sizes
// and positions along one axis) and report the size they need in CalculateLayout.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The group's own sizes along `axis` from its children's.
    virtual LayoutSizes CalculateLayout(int axis) const = 0;
    // Sizes and places the children along `axis` (widths first, then heights).
    virtual void SetLayout(int axis) = 0;

protected:
    void Awake() override;
    RectTransform* Rect() const;
    std::vector<RectTransform*> Children() const;
    // 0, 0.5 or 1: where the alignment puts spare room along an axis (y counts from the top).
    float AlignmentOnAxis(int axis) const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

// Shared by horizontal and vertical groups: children in a row along the group's own axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(RectTransform* child, int axis) const;
    bool vertical_;
};

}  // namespace engine
