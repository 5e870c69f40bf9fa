// Screenshot: writes what the render backend drew last as a PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA rows top to bottom. False (and a log line) when the file cannot be written.
bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height);
// The last frame of the installed backend; false when it has no pixels (the null backend).
bool SaveScreenshot(const std::string& file);

}  // namespace engine
