/*
 * Holds the debug lines of the current frame in one shared list. Adding and reading both first
 * discard lines of another frame, so no end-of-frame call is needed.
 */
#include "engine/render/DebugLines.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<DebugLine> lines;
int64_t linesFrame = -1;
// Runs on across frames; Roll leaves it alone.
uint64_t total = 0;

void Roll() {
    if (linesFrame != Time::FrameCount()) {
        lines.clear();
        linesFrame = Time::FrameCount();
    }
}
}  // namespace

void DebugLines::Add(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    Roll();
    lines.push_back({from, to, color});
    ++total;
}

const std::vector<DebugLine>& DebugLines::Current() {
    Roll();
    return lines;
}

uint64_t DebugLines::TotalAdded() { return total; }

void DebugLines::Reset() {
    lines.clear();
    linesFrame = -1;
    total = 0;
}

}  // namespace engine
