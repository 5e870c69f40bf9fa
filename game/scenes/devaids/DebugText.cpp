#include "scenes/devaids/DebugText.h"

#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

void DebugText::LateUpdate() {
    if (!IsOpen) return;
    IsOpen = false;
    engine::Screen::SetResolution(static_cast<int>(engine::Screen::Width() * 0.5f),
                                  static_cast<int>(engine::Screen::Height() * 0.5f), true);
}

// Each call applies the current level and moves on to the next, cycling through the six.
void DebugText::CutOpen() {
    if (index >= 0 && index < kQualityLevels) {
        engine::Screen::SetQualityLevel(index);
        ++index;
    }
    if (index == kQualityLevels) index = 0;
}

void DebugText::dEBUG(int inedx) {
    if (inedx == 2) {
        engine::Log::Info("222222");
        return;
    }
    if (inedx == 1) engine::Log::Info("111111");
    engine::Log::Info("dsadsadsadsasd");
}
