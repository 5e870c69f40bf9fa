/*
 * Fits one rectangle to its content's measured size, separately per axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* r = RectTransform::Of(GetGameObject());
    LayoutSizes s = LayoutUtility::Sizes(r, axis);
    r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 mode == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::OnEnable() {
    RectTransform* r = RectTransform::Of(GetGameObject());
    // Layout starts at the parent rectangle when there is one, since a new size here can shift
    // siblings; a fitter without a parent rectangle starts at its own.
    LayoutRebuilder::Rebuild(r->ParentRect() ? r->ParentRect() : r);
}

}  // namespace engine
