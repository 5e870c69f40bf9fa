/*
 * Cuts a string with colour tags into coloured runs and works out how much room the text takes.
 * Runs does the cutting, PlainText joins the runs again without their tags, and PreferredSize
 * measures that plain text line by line with the rasterizer. When no line height can be had for
 * the font, Estimate supplies the size from character counts instead. The last measurement is kept
 * in a mutable member, so the const size getters write to the object.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {
// Character advance as a fraction of the font size, and line height.
constexpr float kNarrowAdvance = 0.55f;
constexpr float kWideAdvance = 1.f;
constexpr float kLineHeight = 1.15f;

// Gives -1 for anything but a hex digit. The cast to unsigned char matters because tolower is
// undefined for negative values, which UTF-8 bytes can be.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads RRGGBB at `at` into the colour's red, green and blue.
bool ReadHex(const std::string& s, size_t at, glm::vec4& out) {
    if (at + 6 > s.size()) return false;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(s[at + i * 2]), lo = HexDigit(s[at + i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        v[i] = (hi * 16 + lo) / 255.f;
    }
    // Alpha stays as the caller set it, and a failed read returns earlier with the colour
    // untouched.
    out = {v[0], v[1], v[2], out.a};
    return true;
}

// Decodes one UTF-8 code point at `i` and advances past it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xe4 >> 4 is 14, so three bytes. A stray
    // continuation byte counts as one, so the index moves on at every call.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    uint32_t cp = len == 1 ? c : c & (0x7f >> len);
    for (int k = 1; k < len && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    // A sequence cut off by the end of the string can leave the index past the end, so callers
    // must loop on `i < size`.
    i += len;
    return cp;
}

bool Wide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf) ||
           (cp >= 0xac00 && cp <= 0xd7a3) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
           (cp >= 0xffe0 && cp <= 0xffe6) || cp >= 0x1f300;
}
}  // namespace

const std::shared_ptr<Font>& Text::GetFont() const {
    // Loaded at the first request, without raising the change counter.
    if (!font_) font_ = Resources::LoadFont();
    return font_;
}

std::vector<Text::Run> Text::ParseColorTags(const std::string& text, const glm::vec4& base) {
    static const std::string open = "<color=#", close = "</color>";
    std::vector<Run> runs;
    // The base colour stays at the bottom: a closing tag pops only while something lies above it,
    // and a surplus one is kept as text.
    std::vector<glm::vec4> stack{base};
    std::string current;
    // Must run before the stack changes, because the pending text takes the colour on top. Empty
    // runs are dropped.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, stack.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, open.size(), open) == 0) {
            // Starting from the base gives the tag's colour the text's alpha.
            glm::vec4 c = base;
            if (ReadHex(text, i + open.size(), c) && i + open.size() + 6 < text.size() &&
                text[i + open.size() + 6] == '>') {
                flush();
                stack.push_back(c);
                // Skips the 8 characters of the opening, 6 digits and the bracket, 15 in all.
                i += open.size() + 7;
                continue;
            }
        } else if (text.compare(i, close.size(), close) == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += close.size();
            continue;
        }
        // A malformed tag ends up here too and is shown as written.
        current += text[i++];
    }
    flush();
    return runs;
}

std::vector<Text::Run> Text::Runs() const {
    if (!supportRichText) return {{text_, Color()}};
    return ParseColorTags(text_, Color());
}

std::string Text::PlainText() const {
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

// At font size 14 and spacing 1, "ab" is 2 * 14 * 0.55 = 15.4 wide and 14 * 1.15 = 16.1 high.
glm::vec2 Text::Estimate(const std::string& plain) const {
    float best = 0, line = 0;
    for (size_t i = 0; i < plain.size();) {
        uint32_t cp = NextCodePoint(plain, i);
        if (cp == '\n') {
            best = std::max(best, line);
            line = 0;
            continue;
        }
        line += fontSize * (Wide(cp) ? kWideAdvance : kNarrowAdvance);
    }
    int lines = 1 + static_cast<int>(std::count(plain.begin(), plain.end(), '\n'));
    return {std::max(best, line), lines * fontSize * kLineHeight * lineSpacing};
}

glm::vec2 Text::PreferredSize() const {
    std::string plain = PlainText();
    const std::string& file = GetFont() ? GetFont()->file : TextRasterizer::DefaultFontFile();
    Measured& m = measured_;
    // Whatever changes the size must be part of this key. Colour and alignment do not, so they are
    // absent.
    if (m.size == fontSize && m.spacing == lineSpacing && m.text == plain && m.font == file) return m.value;
    m = {plain, file, fontSize, lineSpacing, glm::vec2(0.f)};
    int lineHeight = file.empty() ? 0 : TextRasterizer::LineHeight(file, std::max(1, fontSize));
    if (lineHeight <= 0) {
        m.value = Estimate(plain);
        return m.value;
    }
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = plain.find('\n', start);
        std::string line = plain.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty line adds height but no width.
        if (!line.empty())
            width = std::max(width, static_cast<float>(TextRasterizer::Measure(file, fontSize, line).x));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    m.value = {width, lines * lineHeight * lineSpacing};
    return m.value;
}

}  // namespace engine
