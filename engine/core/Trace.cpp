#include "engine/core/Trace.h"

#include <cstdio>
#include <iostream>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool traceOn = false;
}

void SetTraceEnabled(bool on) { traceOn = on; }
bool TraceEnabled() { return traceOn; }

std::string TraceLine(std::string_view text) {
    char head[64];
    std::snprintf(head, sizeof head, "trace: %lld %.3f ", static_cast<long long>(Time::FrameCount()),
                  Time::UnscaledTimeSinceStart());
    return head + std::string(text);
}

void Trace(std::string_view text) {
    if (!traceOn) return;
    // Through std::cout, like the scene lines, so the two keep their order.
    std::cout << TraceLine(text) << std::endl;
}

}  // namespace engine
