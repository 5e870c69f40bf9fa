#include "engine/resources/Resources.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<Sprite>> sprites;
std::map<std::string, std::shared_ptr<AudioClip>> clips;

// Decoded images outlive ClearCache (every engine reset and scene change calls it): a file whose
// bytes are unchanged is not decoded again. Each sprite gets its own copy of the pixels, so
// nothing one holder does to a sprite reaches the next. Bounded by the image files on disk.
struct DecodedImage {
    std::string bytes;  // the whole file, compared before the pixels are reused
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
std::map<std::string, DecodedImage> decoded;  // by resolved file

bool SafeRelative(const std::string& path) {
    // Resource paths are relative and never climb out of the store.
    if (path.empty() || path[0] == '/') return false;
    for (auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// One read into a buffer of the file's size: tables and images are read on every scene load.
std::optional<std::string> ReadFile(const std::string& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    if (std::fseek(in.get(), 0, SEEK_END) == 0)
        if (long size = std::ftell(in.get()); size > 0) bytes.resize(static_cast<size_t>(size));
    std::rewind(in.get());
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in.get());
    bytes.resize(got);
    // Whatever the size did not tell (a file still growing, a pipe) is read to the end.
    char chunk[4096];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, in.get())) bytes.append(chunk, n);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

uint32_t U32(const std::string& d, size_t at) {
    uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}
uint16_t U16(const std::string& d, size_t at) {
    uint16_t v;
    std::memcpy(&v, d.data() + at, 2);
    return v;
}

// Length and format of a RIFF/WAVE file.
bool ReadWavInfo(const std::string& data, AudioClip& clip) {
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return false;
    size_t at = 12;
    uint32_t byteRate = 0;
    while (at + 8 <= data.size()) {
        std::string id = data.substr(at, 4);
        uint32_t size = U32(data, at + 4);
        if (id == "fmt " && at + 8 + 16 <= data.size()) {
            clip.channels = U16(data, at + 10);
            clip.sampleRate = static_cast<int>(U32(data, at + 12));
            byteRate = U32(data, at + 16);
        } else if (id == "data") {
            if (byteRate == 0) return false;
            uint32_t avail = static_cast<uint32_t>(std::min<size_t>(size, data.size() - at - 8));
            clip.length = static_cast<float>(avail) / static_cast<float>(byteRate);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// The length is what the sources time one-shots and loops by, so an OGG file is measured too.
bool ReadOggInfo(const std::string& file, AudioClip& clip) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    clip.channels = info.channels;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return clip.sampleRate > 0;
}
}  // namespace

std::string Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return "";
    for (const std::string& root : {Application::AssetsDir(), Application::GeneratedDir()})
        for (const std::string& ext : extensions) {
            fs::path p = fs::path(root) / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return "";
}

bool Resources::Exists(const std::string& path, const std::vector<std::string>& extensions) {
    return !Resolve(path, extensions).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = Resolve(path, {".csv", ".json", ".txt", ".xml", ""});
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    }
    std::string file = Resolve(path, {".png"});
    if (file.empty()) return nullptr;
    auto bytes = ReadFile(file);
    auto s = std::make_shared<Sprite>();
    s->path = path;
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = decoded.find(file); bytes && it != decoded.end() && it->second.bytes == *bytes) {
            s->width = it->second.width;
            s->height = it->second.height;
            s->rgba = it->second.rgba;
            sprites[path] = s;
            return s;
        }
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = bytes && bytes->size() <= static_cast<size_t>(std::numeric_limits<int>::max())
                            ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                    static_cast<int>(bytes->size()), &w, &h, &n, 4)
                            : nullptr;
    if (!px) {
        Log::Error("sprite could not be decoded: " + file);
        return nullptr;
    }
    s->width = w;
    s->height = h;
    s->rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    std::lock_guard lock(cacheMutex);
    decoded[file] = {std::move(*bytes), w, h, s->rgba};
    sprites[path] = s;
    return s;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = clips.find(path); it != clips.end()) return it->second;
    }
    std::string file = Resolve(path, {".wav", ".ogg"});
    if (file.empty()) {
        // Remembered like a found clip, until the next ClearCache: the game asks for its sounds
        // that have no file on every play, and each ask looked in every folder for every kind.
        std::lock_guard lock(cacheMutex);
        clips[path] = nullptr;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->file = file;
    if (file.ends_with(".wav")) {
        auto data = ReadFile(file);
        if (!data || !ReadWavInfo(*data, *clip)) {
            Log::Error("audio clip could not be read: " + file);
            return nullptr;
        }
    } else if (!ReadOggInfo(file, *clip)) {
        Log::Error("audio clip could not be read: " + file);
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    clips[path] = clip;
    return clip;
}

std::shared_ptr<Font> Resources::LoadFont(const std::string& name) {
    std::string n = name.empty() ? "DejaVuSans" : name;
    std::string file = Resolve("fonts/" + n, {".ttf"});
    if (file.empty()) {
        for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/"}) {
            fs::path p = fs::path(dir) / (n + ".ttf");
            if (fs::exists(p)) {
                file = p.string();
                break;
            }
        }
    }
    if (file.empty()) return nullptr;
    auto f = std::make_shared<Font>();
    f->path = n;
    f->file = file;
    return f;
}

void Resources::ClearCache() {
    std::lock_guard lock(cacheMutex);
    sprites.clear();
    clips.clear();
}

}  // namespace engine
