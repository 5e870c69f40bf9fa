// DebugText: screen and quality switches for developer buttons, and a few test prints.
#pragma once
#include "engine/core/Component.h"

class DebugText : public engine::Component {
public:
    engine::Ref<engine::Component> pathA, pathB;  // path tweens, not read
    float speed = 0.f;                            // not read
    bool IsOpen = false;
    int index = 0;

    static constexpr int kQualityLevels = 6;

    void Open() { IsOpen = true; }
    void CutOpen();
    void dEBUG(int inedx);

protected:
    void LateUpdate() override;
};
