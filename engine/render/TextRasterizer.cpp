/*
 * Renders text with SDL_ttf into white RGBA sprites and measures it with the same fonts. The
 * public methods take one mutex, open or reuse a cached font, and check whether some character
 * needs the fallback face. Text that does not is left to SDL_ttf's own wrapped rendering. Mixed
 * text is broken into lines, each line is split into runs of one font, and the runs are blitted
 * next to each other onto one surface.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Guards the font cache and the fonts themselves, whose alignment is changed per call. Render,
// Measure and LineHeight hold it while they use a font; the helpers below expect it to be held
// already and must not lock it again.
std::mutex fontMutex;

struct FontKey {
    std::string file;
    int size;
    bool bold;
    bool operator<(const FontKey& o) const {
        // Bold is part of the key because the style is set on the font object, so regular and bold
        // text need separate ones.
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
    // Sizes below 1 are raised before the lookup, so they share the entry for size 1.
    FontKey key{file, std::max(1, size), bold};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), key.size);
    if (!f) {
        // The set is keyed by file alone, so a missing font is logged once whatever sizes are
        // asked for. Opening is still tried again on each call.
        if (failed.insert(file).second) Log::Error("font could not be opened: " + file);
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts[key] = f;
    return f;
}
// The CJK face for glyphs the text's own font lacks (DejaVu has no Chinese).
const std::string& FallbackFile() {
    // The search runs once per process, and an empty result is kept as well: a font installed
    // later is found after a restart.
    static const std::string file = [] {
        for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                              "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"})
            if (std::filesystem::exists(f)) return std::string(f);
        return std::string();
    }();
    return file;
}

// Decodes one UTF-8 character at `i` and moves past it; a broken byte reads as U+FFFD.
uint32_t NextChar(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow, -1 marking a byte that cannot lead. For C3 A9, C3
    // >> 5 is 6, so one byte follows; the lead keeps C3 & 1F = 3, and (3 << 6) | 29 gives E9,
    // which is é.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string is treated as broken. Moving on by one byte
    // guarantees that the callers' loops end.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(s[i + k]);
        // Just the lead byte is skipped, so a valid character that follows a broken sequence is
        // still decoded.
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return c;
}

// A stretch of one line drawn with one font.
struct Run {
    TTF_Font* font;
    std::string text;
};

// Splits a line into runs: each character goes to the main font, or to the fallback when only
// that one has it.
std::vector<Run> Runs(TTF_Font* main, TTF_Font* fallback, const std::string& line) {
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size();) {
        size_t start = i;
        uint32_t c = NextChar(line, i);
        TTF_Font* f = main;
        // ASCII is taken to be in the main font and skips the lookup. A character that neither
        // font has stays with the main font, so it does not split the run.
        if (fallback && c > 0x7F && !TTF_GlyphIsProvided32(main, c) && TTF_GlyphIsProvided32(fallback, c))
            f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, std::string()});
        // The original bytes are copied rather than the decoded character, so broken input reaches
        // SDL_ttf unchanged.
        runs.back().text.append(line, start, i - start);
    }
    return runs;
}

int RunsWidth(const std::vector<Run>& runs) {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        total += w;
    }
    return total;
}

// True when some character of the text is drawn by the fallback.
bool NeedsFallback(TTF_Font* main, TTF_Font* fallback, const std::string& text) {
    if (!fallback) return false;
    for (size_t i = 0; i < text.size();) {
        uint32_t c = NextChar(text, i);
        // This is the test Runs uses to pick the fallback. Keep the two alike, or text could take
        // the plain path although Runs would split it.
        if (c > 0x7F && !TTF_GlyphIsProvided32(main, c) && TTF_GlyphIsProvided32(fallback, c)) return true;
    }
    return false;
}

// Lines at the breaks, and where `wrap` > 0 also before a word (or a character, for text with
// no spaces such as Chinese) that would pass it.
std::vector<std::string> Lines(TTF_Font* main, TTF_Font* fallback, const std::string& text, int wrap) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        size_t nl = text.find('\n', from);
        // A trailing newline gives a final empty line and an empty text gives one empty line, so
        // the result has at least one entry. RenderMixed relies on that when it subtracts one from
        // the line count.
        std::string line = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        if (wrap > 0) {
            std::string current;
            // Byte index in `current` of the latest space, where the line can be broken; npos
            // means it has none.
            size_t lastSpace = std::string::npos;
            for (size_t i = 0; i < line.size();) {
                size_t start = i;
                NextChar(line, i);
                std::string next = current + line.substr(start, i - start);
                // The whole candidate line is measured again for each character, so the cost grows
                // with the square of the line length. The check for an empty line lets a character
                // wider than `wrap` stand on a line of its own instead of being pushed on forever.
                if (!current.empty() && RunsWidth(Runs(main, fallback, next)) > wrap) {
                    if (lastSpace != std::string::npos) {
                        // The line ends before the space, the space is dropped and the begun word
                        // moves down. With room for four characters, "aa bb" overflows at the
                        // second b: "aa" is finished and "b" + "b" starts the next line.
                        out.push_back(current.substr(0, lastSpace));
                        current = current.substr(lastSpace + 1) + line.substr(start, i - start);
                    } else {
                        out.push_back(current);
                        current = line.substr(start, i - start);
                    }
                    lastSpace = std::string::npos;
                } else {
                    current = next;
                }
                // In each branch above the character just read ends `current`, so a space is its
                // last byte.
                if (line[start] == ' ') lastSpace = current.size() - 1;
            }
            out.push_back(current);
        } else {
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return out;
}

// Draws text that mixes the main font and the fallback: runs side by side on a shared baseline,
// lines the main font's line skip apart.
SDL_Surface* RenderMixed(TTF_Font* main, TTF_Font* fallback, const std::string& text, int wrap,
                         TextAlign align) {
    std::vector<std::vector<Run>> lines;
    for (const std::string& l : Lines(main, fallback, text, wrap)) lines.push_back(Runs(main, fallback, l));
    int ascent = std::max(TTF_FontAscent(main), TTF_FontAscent(fallback));
    // SDL_ttf gives descents as negative numbers, so the minimum reaches lowest. Ascents 15 and 17
    // with descents -4 and -5 give a line height of 17 + 5 = 22.
    int descent = std::min(TTF_FontDescent(main), TTF_FontDescent(fallback));
    int lineHeight = ascent - descent;
    int skip = std::max(TTF_FontLineSkip(main), lineHeight);
    int width = 1;
    for (auto& l : lines) width = std::max(width, RunsWidth(l));
    // The last line adds its own height without the gap below it: three lines with a skip of 25
    // and a line height of 22 need 72 pixels.
    int height = skip * static_cast<int>(lines.size() - 1) + lineHeight;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Empty pixels are transparent white, the colour of the glyphs, so smoothing at the edges does
    // not mix in black.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        int lineWidth = RunsWidth(lines[li]);
        int x = align == TextAlign::Center  ? (width - lineWidth) / 2
                : align == TextAlign::Right ? width - lineWidth
                                            : 0;
        for (const Run& r : lines[li]) {
            if (r.text.empty()) continue;
            SDL_Surface* part = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
            if (!part) continue;
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);  // runs never overlap: copy coverage
            // A rendered run has its baseline one font ascent below its top. Shifting it by the
            // difference from the shared ascent puts both fonts on the same baseline.
            SDL_Rect at{x, static_cast<int>(li) * skip + ascent - TTF_FontAscent(r.font), part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &at);
            x += part->w;
            SDL_FreeSurface(part);
        }
    }
    return out;
}
}  // namespace

std::shared_ptr<Sprite> TextRasterizer::Render(const std::string& fontFile, int pixelSize,
                                               const std::string& text, int wrapWidth, TextAlign align,
                                               bool bold) {
    if (text.empty()) return nullptr;
    std::lock_guard lock(fontMutex);
    TTF_Font* font = Open(fontFile, pixelSize, bold);
    if (!font) return nullptr;
    // The cached font is shared by all alignments and keeps the last one set, so it is set again
    // before each rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    TTF_Font* fallback = FallbackFile().empty() ? nullptr : Open(FallbackFile(), pixelSize, bold);
    // With a wrap length of 0 SDL_ttf breaks at newlines alone, which matches what Lines does for
    // the mixed path.
    SDL_Surface* s = NeedsFallback(font, fallback, text)
                         ? RenderMixed(font, fallback, text, wrapWidth, align)
                         : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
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
    // An empty text measures 0 wide but keeps the font's height.
    int w = 0, h = TTF_FontHeight(font);
    TTF_Font* fallback = FallbackFile().empty() ? nullptr : Open(FallbackFile(), pixelSize, bold);
    if (NeedsFallback(font, fallback, text)) {
        // Height and width follow the rules of RenderMixed, so a mixed line measures as it is
        // drawn.
        w = RunsWidth(Runs(font, fallback, text));
        h = std::max(TTF_FontAscent(font), TTF_FontAscent(fallback)) -
            std::min(TTF_FontDescent(font), TTF_FontDescent(fallback));
    } else if (!text.empty()) {
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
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
        // Without the bold face the regular file stands in. Both defaults are looked up once and
        // kept for the process.
        auto f = Resources::LoadFont("DejaVuSans-Bold");
        return f ? f->file : DefaultFontFile();
    }();
    return file;
}

}  // namespace engine
