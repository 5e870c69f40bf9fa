// ContentSizeFitter: sizes its own rectangle to its content's minimum or preferred size along
// either axis. Switching it on lays its subtree out at once.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout(int axis);

protected:
    void OnEnable() override;
};

}  // namespace engine
