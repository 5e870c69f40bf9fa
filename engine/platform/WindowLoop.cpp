#include <iostream>

#include "engine/platform/RunOptions.h"

namespace engine {

// Replaced by the SDL window loop; until it lands the game runs headless only.
int RunWindowed(const RunOptions&) {
    std::cerr << "the window is not available in this build; run with --headless\n";
    return 2;
}

}  // namespace engine
