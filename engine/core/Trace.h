// Trace: lines for end-to-end tests of whole runs. With `--trace`, engine::Trace(text) prints
// "trace: FRAME TIME TEXT" on standard output whatever the log switch says (the game turns its
// log off); FRAME is the frame count, TIME the unscaled seconds since start.
#pragma once
#include <string>
#include <string_view>

namespace engine {

void Trace(std::string_view text);
void SetTraceEnabled(bool on);
bool TraceEnabled();
// The line Trace prints, without the newline.
std::string TraceLine(std::string_view text);

}  // namespace engine
