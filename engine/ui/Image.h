// Image: a sprite (or a plain colour when it has none) drawn in its rectangle; filled images show
// only `fillAmount` of it, cut horizontally, vertically or radially.
#pragma once
#include <memory>

#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    // The rectangle takes the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace engine
