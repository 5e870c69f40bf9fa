// UPreferences: a tuning constant of the input layer that no operation reads.
#pragma once

namespace Korvane {

struct UPreferences {
    static inline float TickPerFrameUI = 0.3f;
};

}  // namespace Korvane
