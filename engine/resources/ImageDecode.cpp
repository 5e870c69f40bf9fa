/*
 * Turns PNG or JPEG bytes into a packed RGBA sprite. Decode first has HeaderSize find the
 * dimensions without decoding, checks them against the limit, and then hands the bytes to
 * SDL_image. Each failure returns null with a reason in `error`.
 */
#include "engine/resources/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {
// Big-endian read. The unsigned casts keep bytes of 0x80 and above from turning negative; the
// caller checks the range.
int Be16(const std::string& b, size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}
// Being 64 bits wide, a value with its top bit set stays positive and can be compared with
// INT32_MAX.
int64_t Be32(const std::string& b, size_t at) {
    return (static_cast<int64_t>(Be16(b, at)) << 16) | Be16(b, at + 2);
}
}  // namespace

std::optional<std::pair<int, int>> ImageDecode::HeaderSize(const std::string& b) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the first chunk's length and type (4 each), and the width
    // and height (4 each).
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        int64_t w = Be32(b, 16), h = Be32(b, 20);
        if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
        return std::make_pair(static_cast<int>(w), static_cast<int>(h));
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8) {
        // Walk the markers to the first start-of-frame.
        size_t at = 2;
        while (at + 4 <= b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
            unsigned char marker = static_cast<unsigned char>(b[at + 1]);
            // Extra FF bytes may pad the space before a marker, so one is skipped at a time.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            int length = Be16(b, at + 2);
            // C4, C8 and CC lie in the range but do not start a frame.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (at + 9 > b.size()) return std::nullopt;
                // After the marker, the length and one precision byte, the height comes before the
                // width.
                int h = Be16(b, at + 5), w = Be16(b, at + 7);
                if (w <= 0 || h <= 0) return std::nullopt;
                return std::make_pair(w, h);
            }
            if (length < 2) return std::nullopt;
            // The length counts its own two bytes but not the marker's: a segment at 2 with length
            // 16 ends at 20. Refusing lengths below 2 keeps the walk on segment bounds.
            at += 2 + static_cast<size_t>(length);
        }
    }
    return std::nullopt;
}

std::shared_ptr<Sprite> ImageDecode::Decode(const std::string& bytes, int maxSide, std::string& error,
                                            const std::string& name) {
    auto size = HeaderSize(bytes);
    if (!size) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (size->first > maxSide || size->second > maxSide) {
        error = std::to_string(size->first) + " x " + std::to_string(size->second) + " is larger than " +
                std::to_string(maxSide) + " a side";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close `rw`, even when loading fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("cannot decode: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = name;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row, since the surface's rows may be padded.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return sprite;
}

}  // namespace engine
