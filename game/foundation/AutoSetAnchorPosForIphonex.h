// AutoSetAnchorPosForIphonex: insets a canvas area on the two notched screen sizes 1125 x 2436
// and 2436 x 1125, by amounts relative to the canvas's reference height.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class AutoSetAnchorPosForIphonex : public engine::Component {
public:
    engine::Ref<engine::Canvas> mCanvas;  // whose scaler's reference resolution is read

protected:
    void Awake() override;
};
