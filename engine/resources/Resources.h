// The resource store: files under assets/ and the build's generated-assets folder, loaded by
// path without extension ("Datas/GunData", "Sprites/Icon/Gun1"). A missing file yields nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
    std::string path;
    int width = 0;  // native size in pixels
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
    uint32_t gpuTexture = 0;    // filled by the renderer on first use
    uint64_t version = 0;       // raised when the pixels change in place (video frames); re-uploaded then
};

struct AudioClip {
    std::string path;
    std::string file;  // full path of the sound file
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
};

struct Font {
    std::string path;
    std::string file;  // full path of the TTF file
};

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // Fonts under assets/fonts or the system's DejaVu fonts; "" gives the default font.
    static std::shared_ptr<Font> LoadFont(const std::string& name = "");
    // The full path of the first file matching `path` with one of `extensions`, or "".
    static std::string Resolve(const std::string& path, const std::vector<std::string>& extensions);
    static bool Exists(const std::string& path, const std::vector<std::string>& extensions);
    static void ClearCache();
};

}  // namespace engine
