/*
 * Limits the fill to 0..1 and fits the rectangle to the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* r = Rect();
    // With the anchors at one point, the size delta is the full size.
    r->SetAnchorMax(r->AnchorMin());
    r->SetSizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

}  // namespace engine
