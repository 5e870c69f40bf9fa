/*
 * Holds the helpers layout groups share and the row or column layout built on them. ChildSizes
 * gives one child's minimum, preferred and flexible size; CalculateLayout combines these into the
 * group's own, and SetLayout uses the same totals to divide the real size. Both work on one axis
 * per call and treat the group's own direction differently from the one across it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Of(GetGameObject()); }

RectTransform* LayoutGroup::Rect() const { return RectTransform::Of(GetGameObject()); }

std::vector<RectTransform*> LayoutGroup::Children() const { return LayoutUtility::LayoutChildren(Rect()); }

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int i = static_cast<int>(childAlignment);
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives 1 across and
    // 0.5 down.
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::Sizes(child, axis);
    } else {
        float size = child->Rect().Size()[axis];
        // Equal minimum and preferred sizes keep an uncontrolled child from being shrunk.
        s = {size, size, 0.f};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) const {
    // True when the axis is the one children are lined up on.
    bool along = (axis == 1) == vertical_;
    auto kids = Children();
    float pad = PaddingAlong(axis);
    LayoutSizes total{pad, pad, 0.f};
    for (size_t i = 0; i < kids.size(); ++i) {
        LayoutSizes s = ChildSizes(kids[i], axis);
        if (along) {
            float gap = i > 0 ? spacing : 0.f;
            // Children of 50 and 70 with spacing 10 and padding 20 add up to 150. An empty group
            // reports just its padding.
            total.min += s.min + gap;
            total.preferred += s.preferred + gap;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = Rect()->Rect().Size()[axis];
    float inner = size - PaddingAlong(axis);
    float align = AlignmentOnAxis(axis);
    auto kids = Children();
    if (!along) {
        for (RectTransform* c : kids) {
            LayoutSizes s = ChildSizes(c, axis);
            float childSize = s.preferred;
            if (control)
                childSize = s.flexible > 0 ? std::max(inner, s.min) : std::clamp(inner, s.min, s.preferred);
            SetChildAlongAxis(c, axis, PaddingStart(axis) + (inner - childSize) * align, childSize);
        }
        return;
    }
    LayoutSizes total = CalculateLayout(axis);
    float pos = PaddingStart(axis);
    float lerp = 1.f, perFlexible = 0.f;
    // Size and totals both include padding. With minimum 100, preferred 200 and size 150, each
    // child gets half the way between its two sizes; below the minimum, children keep it and
    // overflow.
    if (size < total.preferred && total.preferred > total.min)
        lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // Without flexible children the whole row shifts by the alignment; otherwise a surplus of
        // 60 over weights 1 and 2 gives 20 and 40.
        if (total.flexible == 0)
            pos += surplus * align;
        else
            perFlexible = surplus / total.flexible;
    }
    for (RectTransform* c : kids) {
        LayoutSizes s = ChildSizes(c, axis);
        float cell = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
        // An uncontrolled child keeps its size and is aligned inside its cell.
        if (control)
            SetChildAlongAxis(c, axis, pos, cell);
        else
            SetChildAlongAxis(c, axis, pos + (cell - s.preferred) * align, s.preferred);
        pos += cell + spacing;
    }
}

}  // namespace engine
