// ResolutionMananger: remembers the native screen size when it starts and switches the render
// size between the three quality levels; every return to the lobby restores the native size.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ResolutionMananger : public engine::Component {
public:
    static inline engine::Ref<ResolutionMananger> _instance;  // the running manager

    // Native size, full screen.
    void ResetWH();
    // Applies the saved quality level, if one was ever chosen.
    void SetWH();
    // Level 1: half size, level 2: two thirds, level 3: native; 1 and 2 also set the engine's
    // quality level to 0. Other levels do nothing.
    void OutSetQuality(int q);
    // The render size of the saved level (native when none was chosen).
    glm::vec2 GetCanvas();
    // The render size of level `i`; native for anything but 1 and 2.
    glm::vec2 GetSaveCanvas(int i);

    int w = 0, h = 0;  // native size, measured on start

protected:
    void Start() override;
};
