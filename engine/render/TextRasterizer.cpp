#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex fontMutex;

struct FontKey {
    std::string file;
    int size;
    bool bold;
    bool operator<(const FontKey& o) const {
        return std::tie(file, size, bold) < std::tie(o.file, o.size, o.bold);
    }
};

// Open fonts stay open for the process: there are only a few faces and sizes.
TTF_Font* Open(const std::string& file, int size, bool bold) {
    static std::map<FontKey, TTF_Font*> fonts;
    static std::set<std::string> failed;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
        return nullptr;
    }
    FontKey key{file, std::max(1, size), bold};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), key.size);
    if (!f) {
        if (failed.insert(file).second) Log::Error("font could not be opened: " + file);
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts[key] = f;
    return f;
}
}  // namespace

std::shared_ptr<Sprite> TextRasterizer::Render(const std::string& fontFile, int pixelSize,
                                               const std::string& text, int wrapWidth, TextAlign align,
                                               bool bold) {
    if (text.empty()) return nullptr;
    std::lock_guard lock(fontMutex);
    TTF_Font* font = Open(fontFile, pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                    wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = text;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return sprite;
}

glm::ivec2 TextRasterizer::Measure(const std::string& fontFile, int pixelSize, const std::string& text,
                                   bool bold) {
    std::lock_guard lock(fontMutex);
    TTF_Font* font = Open(fontFile, pixelSize, bold);
    if (!font) return {0, 0};
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {w, h};
}

int TextRasterizer::LineHeight(const std::string& fontFile, int pixelSize) {
    std::lock_guard lock(fontMutex);
    TTF_Font* font = Open(fontFile, pixelSize, false);
    return font ? TTF_FontLineSkip(font) : 0;
}

const std::string& TextRasterizer::DefaultFontFile() {
    static std::string file = [] {
        auto f = Resources::LoadFont();
        return f ? f->file : std::string();
    }();
    return file;
}

const std::string& TextRasterizer::DefaultBoldFontFile() {
    static std::string file = [] {
        auto f = Resources::LoadFont("DejaVuSans-Bold");
        return f ? f->file : DefaultFontFile();
    }();
    return file;
}

}  // namespace engine
