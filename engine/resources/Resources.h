// The resource store: files under assets/ and the build's generated-assets folder, loaded by
// path without extension ("Datas/GunData", "Sprites/Icon/Gun1"). A missing file yields nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ImageSource;

// A sprite's pixel bytes, read like a vector. An image file's pixels are decoded on the first
// read of them: a headless run places and sizes sprites but never reads their pixels. Reads and
// writes from one thread at a time, as with the vector; a first read from several threads at once
// is safe.
class Pixels {
public:
    using value_type = uint8_t;
    using iterator = std::vector<uint8_t>::iterator;
    using const_iterator = std::vector<uint8_t>::const_iterator;

    Pixels() = default;
    Pixels(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    Pixels(const Pixels& other) : bytes_(other.Vec()) {}
    Pixels& operator=(const Pixels& other) { return *this = other.Vec(); }
    Pixels& operator=(std::vector<uint8_t> bytes) {
        Drop();
        bytes_ = std::move(bytes);
        return *this;
    }

    // Pixels of `image`, decoded when first read (Resources::LoadSprite).
    void Defer(std::shared_ptr<const ImageSource> image);

    const std::vector<uint8_t>& Vec() const {
        Fill();
        return bytes_;
    }
    operator const std::vector<uint8_t>&() const { return Vec(); }
    size_t size() const { return Vec().size(); }
    bool empty() const { return Vec().empty(); }
    const uint8_t* data() const { return Vec().data(); }
    uint8_t* data() { return Mut().data(); }
    const uint8_t& operator[](size_t i) const { return Vec()[i]; }
    uint8_t& operator[](size_t i) { return Mut()[i]; }
    const_iterator begin() const { return Vec().begin(); }
    const_iterator end() const { return Vec().end(); }
    iterator begin() { return Mut().begin(); }
    iterator end() { return Mut().end(); }
    void resize(size_t n) { Mut().resize(n); }
    void assign(size_t n, uint8_t value) {
        Drop();
        bytes_.assign(n, value);
    }
    template <class It>
    void assign(It first, It last) {
        Drop();
        bytes_.assign(first, last);
    }
    void swap(std::vector<uint8_t>& other) { Mut().swap(other); }
    void clear() {
        Drop();
        bytes_.clear();
    }

    friend bool operator==(const Pixels& a, const Pixels& b) { return a.Vec() == b.Vec(); }
    friend bool operator==(const Pixels& a, const std::vector<uint8_t>& b) { return a.Vec() == b; }

private:
    void Fill() const {
        if (pending_.load(std::memory_order_acquire)) Decode();
    }
    std::vector<uint8_t>& Mut() {
        Fill();
        return bytes_;
    }
    void Drop();
    void Decode() const;

    mutable std::vector<uint8_t> bytes_;
    mutable std::shared_ptr<const ImageSource> image_;  // set while pending_
    mutable std::atomic<bool> pending_{false};
};

struct Sprite {
    std::string path;
    int width = 0;  // native size in pixels
    int height = 0;
    Pixels rgba;              // width * height * 4, rows top to bottom
    uint32_t gpuTexture = 0;  // filled by the renderer on first use
    uint64_t version = 0;     // raised when the pixels change in place (video frames); re-uploaded then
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
