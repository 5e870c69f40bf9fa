/*
 * Fetches the backend's last frame as RGBA bytes, makes it opaque and encodes it with
 * stb_image_write, whose implementation is compiled into this translation unit.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/RenderService.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
    // A larger buffer passes, and its first width * height * 4 bytes are written. The cast makes
    // the product size_t, so it cannot overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("screenshot could not be written: " + file);
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!RenderService::Get().Backend().ReadPixels(rgba, w, h)) {
        Log::Error("no picture to save: the renderer draws nothing");
        return false;
    }
    // The picture is opaque; blended alpha in the target says nothing a viewer wants.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePng(file, rgba, w, h);
}

}  // namespace engine
