#include "engine/resources/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// One image file's bytes and size, its pixels decoded once, when a sprite made from it is first
// read. Each sprite copies them, so nothing one holder does to a sprite reaches the next.
class ImageSource {
public:
    ImageSource(std::string file, std::string bytes, int width, int height)
        : file(std::move(file)), bytes(std::move(bytes)), width(width), height(height) {}
    const std::string file;
    const std::string bytes;  // the whole file, compared before the image is reused
    const int width;
    const int height;

    // Empty when the bytes do not decode after all (logged once).
    std::vector<uint8_t> CopyPixels() const {
        std::call_once(once_, [this] {
            int w = 0, h = 0, n = 0;
            rgba_.reset(stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4));
            if (rgba_ && (w != width || h != height)) rgba_.reset();
            if (!rgba_) Log::Error("sprite could not be decoded: " + file);
        });
        if (!rgba_) return {};
        const uint8_t* px = rgba_.get();
        return std::vector<uint8_t>(px, px + static_cast<size_t>(width) * height * 4);
    }

private:
    mutable std::once_flag once_;
    mutable std::unique_ptr<uint8_t, void (*)(void*)> rgba_{nullptr, stbi_image_free};  // the decoder's own
};

void Pixels::Defer(std::shared_ptr<const ImageSource> image) {
    bytes_.clear();
    image_ = std::move(image);
    pending_.store(true, std::memory_order_release);
}

void Pixels::Drop() {
    if (!pending_.load(std::memory_order_relaxed)) return;
    image_.reset();
    pending_.store(false, std::memory_order_relaxed);
}

void Pixels::Decode() const {
    static std::mutex filling;
    std::lock_guard lock(filling);
    if (!pending_.load(std::memory_order_relaxed)) return;
    bytes_ = image_->CopyPixels();
    image_.reset();
    pending_.store(false, std::memory_order_release);
}

namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<Sprite>> sprites;
std::map<std::string, std::shared_ptr<AudioClip>> clips;

// Image files outlive ClearCache (every engine reset and scene change calls it): a file whose
// bytes are unchanged is neither measured nor decoded again. Bounded by the image files on disk.
std::map<std::string, std::shared_ptr<const ImageSource>> images;  // by resolved file

bool SafeRelative(const std::string& path) {
    // Resource paths are relative and never climb out of the store.
    if (path.empty() || path[0] == '/') return false;
    for (size_t start = 0; start <= path.size();) {
        size_t slash = std::min(path.find('/', start), path.size());
        if (path.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

// Up to `limit` bytes from the file's start, in one read of the file's size where it is known;
// `size` gets the file's whole length. Tables, images and sound headers are read on every scene
// load.
std::optional<std::string> ReadStart(const std::string& file, size_t limit, size_t* size = nullptr) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    auto readSome = [fd](char* into, size_t n) {
        for (;;) {
            ssize_t got = ::read(fd, into, n);
            if (got >= 0 || errno != EINTR) return got;
        }
    };
    std::string bytes(std::min(expected, limit), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = readSome(bytes.data() + got, bytes.size() - got);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // Whatever the size did not tell (a file still growing, a pipe) is read to the end.
    char chunk[4096];
    while (bytes.size() < limit) {
        ssize_t n = readSome(chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    if (size) *size = bytes.size() < limit ? bytes.size() : std::max(expected, bytes.size());
    return bytes;
}

std::optional<std::string> ReadFile(const std::string& file) {
    return ReadStart(file, std::numeric_limits<size_t>::max());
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

// Length and format of a RIFF/WAVE file of `total` bytes, from `head`, its first bytes. Nothing
// when the chunks it must read lie past the head.
std::optional<bool> ReadWavInfo(const std::string& head, size_t total, AudioClip& clip) {
    auto beyond = [&](size_t end) { return end > head.size() && end <= total; };
    if (total < 12) return false;
    if (beyond(12)) return std::nullopt;
    if (head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) return false;
    size_t at = 12;
    uint32_t byteRate = 0;
    while (at + 8 <= total) {
        if (beyond(at + 8)) return std::nullopt;
        std::string id = head.substr(at, 4);
        uint32_t size = U32(head, at + 4);
        if (id == "fmt " && at + 8 + 16 <= total) {
            if (beyond(at + 8 + 16)) return std::nullopt;
            clip.channels = U16(head, at + 10);
            clip.sampleRate = static_cast<int>(U32(head, at + 12));
            byteRate = U32(head, at + 16);
        } else if (id == "data") {
            if (byteRate == 0) return false;
            uint32_t avail = static_cast<uint32_t>(std::min<size_t>(size, total - at - 8));
            clip.length = static_cast<float>(avail) / static_cast<float>(byteRate);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Only the chunk headers count, and they lead the file; the rest is read when they do not.
bool ReadWavFileInfo(const std::string& file, AudioClip& clip) {
    constexpr size_t kHead = 4096;
    size_t total = 0;
    auto head = ReadStart(file, kHead, &total);
    if (!head) return false;
    if (auto known = ReadWavInfo(*head, total, clip)) return *known;
    auto data = ReadFile(file);
    return data && ReadWavInfo(*data, data->size(), clip).value_or(false);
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
// Resolve's search; `st` gets the found file's status.
std::string Find(const std::string& path, const std::vector<std::string>& extensions, struct stat& st) {
    if (!SafeRelative(path)) return "";
    // Every load after a cache clear looks here, in each folder for each extension: one name
    // buffer and a plain stat per look, named as the folder joined with the path.
    std::string file;
    for (const std::string& root : {Application::AssetsDir(), Application::GeneratedDir()}) {
        file = root;
        if (!file.empty() && file.back() != '/') file += '/';
        file += path;
        const size_t stem = file.size();
        for (const std::string& ext : extensions) {
            file.resize(stem);
            file += ext;
            if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return file;
        }
    }
    return "";
}

// What a sound file's header said, kept past ClearCache: a file whose status is unchanged is
// not opened again. A file changed within the second it was looked at is not kept, since a
// second change in the same clock tick could leave its times as they were.
struct ClipInfo {
    dev_t dev;
    ino_t ino;
    off_t size;
    timespec mtime, ctime;
    float length;
    int sampleRate, channels;
};
std::map<std::string, ClipInfo> clipInfo;  // by resolved file

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool SameFile(const ClipInfo& i, const struct stat& st) {
    return i.dev == st.st_dev && i.ino == st.st_ino && i.size == st.st_size &&
           SameTime(i.mtime, st.st_mtim) && SameTime(i.ctime, st.st_ctim);
}
}  // namespace

std::string Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    struct stat st;
    return Find(path, extensions, st);
}

bool Resources::Exists(const std::string& path, const std::vector<std::string>& extensions) {
    return !Resolve(path, extensions).empty();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    static const std::vector<std::string> kinds{".csv", ".json", ".txt", ".xml", ""};
    std::string file = Resolve(path, kinds);
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    }
    static const std::vector<std::string> kinds{".png"};
    std::string file = Resolve(path, kinds);
    if (file.empty()) return nullptr;
    auto bytes = ReadFile(file);
    std::shared_ptr<const ImageSource> image;
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = images.find(file); bytes && it != images.end() && it->second->bytes == *bytes)
            image = it->second;
    }
    if (!image) {
        // The size comes from the header; the pixels wait until something reads them.
        int w = 0, h = 0, n = 0;
        if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
            !stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                   static_cast<int>(bytes->size()), &w, &h, &n) ||
            w <= 0 || h <= 0) {
            Log::Error("sprite could not be decoded: " + file);
            return nullptr;
        }
        image = std::make_shared<const ImageSource>(file, std::move(*bytes), w, h);
        std::lock_guard lock(cacheMutex);
        images[file] = image;
    }
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->width = image->width;
    s->height = image->height;
    s->rgba.Defer(std::move(image));
    std::lock_guard lock(cacheMutex);
    sprites[path] = s;
    return s;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = clips.find(path); it != clips.end()) return it->second;
    }
    static const std::vector<std::string> kinds{".wav", ".ogg"};
    // Taken before the look: a file changed later gets a change time from this second on.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat st;
    std::string file = Find(path, kinds, st);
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
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = clipInfo.find(file); it != clipInfo.end() && SameFile(it->second, st)) {
            clip->length = it->second.length;
            clip->sampleRate = it->second.sampleRate;
            clip->channels = it->second.channels;
            clips[path] = clip;
            return clip;
        }
    }
    if (file.ends_with(".wav")) {
        if (!ReadWavFileInfo(file, *clip)) {
            Log::Error("audio clip could not be read: " + file);
            return nullptr;
        }
    } else if (!ReadOggInfo(file, *clip)) {
        Log::Error("audio clip could not be read: " + file);
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    if (st.st_ctim.tv_sec < now.tv_sec)
        clipInfo[file] = {st.st_dev,  st.st_ino,    st.st_size,       st.st_mtim,
                          st.st_ctim, clip->length, clip->sampleRate, clip->channels};
    else
        clipInfo.erase(file);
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
