// DebugLines: lines a component asks to see for the current frame (aiming aids and the like).
// They are kept per frame, so a line lives only in the frame that added it.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct DebugLine {
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    glm::vec4 color{1.f};
};

class DebugLines {
public:
    static void Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    // The lines added during the current frame.
    static const std::vector<DebugLine>& Current();
    // Lines added over the whole run (kept for headless checks).
    static uint64_t TotalAdded();
    static void Reset();
};

}  // namespace engine
