// UIMainToShow: the boot component on the lobby's "UICanvas": fits the canvas scaler to the
// screen's aspect and pushes the lobby frame, which stays at the bottom of the stack.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UIBase.h"

class UIMainToShow : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::RectTransform> rect;

protected:
    void Awake() override;
};
