// assetgen: writes the placeholder art and sounds listed in a manifest into the build's
// generated-assets folder, where the resource store finds them by path.
//   assetgen MANIFEST.json OUTPUT_DIR
// Entries: {"path": "Sprites/Icon/Coin", "kind": "icon", "shape": "circle", "color": "#f2c230",
// "glyph": "$", "label": "COIN"}; kinds icon (shapes circle, square, rounded, diamond, triangle,
// hexagon, ring, star, shield, soft), panel, background (pattern none, stripes, grid, noise), sound. Sounds
// name a "sound" (shot, explosion, groan, click, coin, hit, reload, whoosh, beep, music) and "seconds".
// An entry with "range": [FIRST, LAST] stands for one entry per number, with every "{n}" in its
// texts replaced by the number ("Prefabs/WeaponIcon/{n}" over [1, 27]).
// Output is deterministic; files whose bytes would not change are left alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Wav.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRasterizer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Turns each manifest entry into one PNG or WAV file. main expands number ranges first, then
// checks each path and hands the entry to the maker for its kind, which reads its own options with
// defaults and clamps. Pictures are painted in float pixels on an Image, sounds are computed
// sample by sample and scaled to a common peak, and both end in WriteIfChanged, which leaves equal
// files alone. A maker that fails sets the error text and returns false, and main counts it and
// goes on with the next entry.
constexpr float kPi = 3.14159265f;

// Channels run from 0 to 1 and colour is not multiplied by alpha. The default is opaque white.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// Takes six or eight hex digits with or without the #, and leaves `out` as it was on failure.
// "#f2c230" gives 242/255, 194/255 and 48/255, about 0.95, 0.76 and 0.19, with alpha 1.
bool ParseColor(const std::string& text, Rgba& out) {
    std::string h = text.size() && text[0] == '#' ? text.substr(1) : text;
    if (h.size() != 6 && h.size() != 8) return false;
    // Every digit is checked first because stoi would throw on "zz" and would accept a sign or a
    // space.
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](int i) { return std::stoi(h.substr(i * 2, 2), nullptr, 16) / 255.f; };
    out = {byte(0), byte(1), byte(2), h.size() == 8 ? byte(3) : 1.f};
    return true;
}

// Alpha is kept. A factor above 1 can push a channel past 1, and Image::Bytes clamps it on the way
// out.
Rgba Shade(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

class Image {
public:
    // Pixels start as opaque white, the default of Rgba, so a picture that needs a transparent
    // ground has to call Clear first.
    Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
    int W() const { return w_; }
    int H() const { return h_; }
    // Paints `c` over the pixel with coverage `a`.
    void Blend(int x, int y, Rgba c, float a) {
        // Pixels outside the image are skipped, so callers may let text or outlines run over the
        // edge.
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
        Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
        // Source-over for colours not multiplied by alpha: the mix is weighted by both alphas,
        // then divided by the resulting one. White at coverage 0.5 over a clear pixel stays white
        // with alpha 0.5 instead of turning grey. A result of zero alpha returns early, which
        // avoids dividing by it.
        float sa = std::clamp(a * c.a, 0.f, 1.f);
        float oa = sa + d.a * (1 - sa);
        if (oa <= 0) return;
        d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
        d.a = oa;
    }
    void Clear(Rgba c) { std::fill(px_.begin(), px_.end(), c); }
    // Direct access without a bounds check or blending; x and y must lie inside the image.
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            // Adding 0.5 rounds to the nearest level, since the cast alone would cut 254.9 down to
            // 254.
            out[i * 4 + 0] = static_cast<uint8_t>(std::clamp(p.r, 0.f, 1.f) * 255.f + 0.5f);
            out[i * 4 + 1] = static_cast<uint8_t>(std::clamp(p.g, 0.f, 1.f) * 255.f + 0.5f);
            out[i * 4 + 2] = static_cast<uint8_t>(std::clamp(p.b, 0.f, 1.f) * 255.f + 0.5f);
            out[i * 4 + 3] = static_cast<uint8_t>(std::clamp(p.a, 0.f, 1.f) * 255.f + 0.5f);
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distance (negative inside) of a shape in a unit box centred on 0, radius about 1.
float ShapeDistance(const std::string& shape, float x, float y) {
    // y grows upwards here. An unknown name falls through to the circle at the end, so a misspelt
    // shape still gives a picture and no error.
    float ax = std::abs(x), ay = std::abs(y);
    if (shape == "square") return std::max(ax, ay) - 0.9f;
    if (shape == "rounded") {
        // A box of half-width 0.65 grown by 0.27, so the sides lie at 0.92 and the corners are
        // arcs of radius 0.27. The min term keeps the distance negative inside the inner box,
        // where qx and qy are both 0.
        float qx = std::max(ax - 0.65f, 0.f), qy = std::max(ay - 0.65f, 0.f);
        return std::sqrt(qx * qx + qy * qy) + std::min(std::max(ax - 0.65f, ay - 0.65f), 0.f) - 0.27f;
    }
    if (shape == "diamond") return (ax + ay) * 0.7071f - 0.72f;
    if (shape == "triangle") return std::max(ax * 0.866f + y * 0.5f, -y) - 0.48f;  // points up
    if (shape == "hexagon") return std::max(ax * 0.866f + ay * 0.5f, ay) - 0.85f;
    if (shape == "ring") return std::abs(std::sqrt(x * x + y * y) - 0.72f) - 0.2f;
    if (shape == "star") {
        // The angle is measured from straight up and folded into one of five equal sectors, so k
        // is the cosine of the angle to the nearest point. On a point k = 1, m = 1 and the edge is
        // at 0.92; halfway between two points k = 0.809, m = 0 and the edge is at 0.4. Adding a
        // full turn keeps fmod's argument positive.
        float a = std::atan2(x, y), r = std::sqrt(x * x + y * y);
        float k = std::cos(std::fmod(a + kPi * 2 + kPi / 5, 2 * kPi / 5) - kPi / 5);
        float m = std::clamp((k - 0.809f) / 0.191f, 0.f, 1.f);  // 0 between the points, 1 on them
        return r - (0.4f + 0.52f * std::pow(m, 1.6f));
    }
    if (shape == "shield")
        return std::max(ax - 0.8f, std::max(y - 0.85f, std::sqrt(ax * ax + (y + 0.1f) * (y + 0.1f)) - 0.95f));
    return std::sqrt(x * x + y * y) - 0.9f;  // circle
}

// Draws the shape with a darker rim and a lighter upper half, antialiased over one pixel.
void DrawShape(Image& img, const std::string& shape, Rgba fill, float margin) {
    // Only the width is used for the centre and scale, so the image has to be square, as MakeIcon
    // makes it.
    float half = img.W() * 0.5f, scale = half * (1 - margin);
    if (shape == "soft") {  // a glow: bright centre fading to nothing at the rim
        for (int y = 0; y < img.H(); ++y)
            for (int x = 0; x < img.W(); ++x) {
                float u = (x + 0.5f - half) / half, v = (y + 0.5f - half) / half;
                float f = std::clamp(1.f - std::sqrt(u * u + v * v), 0.f, 1.f);
                img.Blend(x, y, fill, f * f);
            }
        return;
    }
    // One pixel in shape units. At 128 pixels and margin 0.04 the scale is 61.44, so px is about
    // 0.016 and the rim of 0.09 about 5.5 pixels wide.
    float px = 1.f / scale, rim = 0.09f;
    for (int y = 0; y < img.H(); ++y)
        for (int x = 0; x < img.W(); ++x) {
            // Image rows run downwards, so v is flipped to make the triangle and star point up.
            float u = (x + 0.5f - half) / scale, v = (half - (y + 0.5f)) / scale;
            float d = ShapeDistance(shape, u, v);
            // Coverage falls from 1 to 0 while the distance goes from half a pixel inside the edge
            // to half a pixel outside.
            float cover = std::clamp(0.5f - d / px, 0.f, 1.f);
            if (cover <= 0) continue;
            float inner = std::clamp(0.5f - (d + rim) / px, 0.f, 1.f);
            // The dark shape is laid down whole and the lighter one, shrunk by the rim, goes over
            // it; what stays uncovered is the rim.
            img.Blend(x, y, Shade(fill, 0.6f), cover);
            img.Blend(x, y, Shade(fill, v > 0 ? 1.12f : 0.95f), inner);
        }
}

// Text centred at (cx, cy) in pixels, white with a dark outline, shrunk to fit `maxWidth`.
void DrawText(Image& img, const std::string& text, int size, float cx, float cy, int maxWidth, Rgba color) {
    if (text.empty()) return;
    // With no font file the text is left out and the picture still counts as written. Shrinking
    // stops at size 6, so a very long text may stay wider than maxWidth.
    const std::string& font = engine::TextRasterizer::DefaultBoldFontFile();
    if (font.empty()) return;
    while (size > 6 && engine::TextRasterizer::Measure(font, size, text, false).x > maxWidth) --size;
    auto s = engine::TextRasterizer::Render(font, size, text, 0, engine::TextAlign::Left, false);
    if (!s) return;
    // The rendered text is centred by its own bitmap size, and only its alpha is used, so each
    // stamp can have its own colour.
    int ox = static_cast<int>(cx - s->width * 0.5f), oy = static_cast<int>(cy - s->height * 0.5f);
    int outline = std::max(1, size / 12);
    auto stamp = [&](int dx, int dy, Rgba c) {
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                img.Blend(ox + x + dx, oy + y + dy, c,
                          s->rgba[(static_cast<size_t>(y) * s->width + x) * 4 + 3] / 255.f);
    };
    // The outline is the text stamped at each offset around the centre: size 57 gives an outline
    // of 4 and 80 dark stamps. The coloured text has to come last to lie on top.
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if (dx || dy) stamp(dx, dy, {0.08f, 0.08f, 0.1f, 0.85f});
    stamp(0, 0, color);
}

struct Entry {
    std::string path, kind;
    // The whole entry is kept, so that each maker can look up the options it knows.
    json params;
};

// A missing key and a value of another type both give the fallback, so "color": 5 acts as if no
// colour were given. Num does the same for numbers.
std::string Str(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
double Num(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Refuses empty and absolute paths and any "." or ".." part. Backslashes are refused outright,
// because on Unix the walk over parts would take "a\..\b" for one plain name.
bool SafePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(p))
        if (part == ".." || part == ".") return false;
    return true;
}

bool WriteIfChanged(const fs::path& file, const std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        // Equal bytes return before anything is touched, which keeps the file's modification time.
        if (old.str() == bytes) return true;
    }
    fs::create_directories(file.parent_path());
    // The bytes go to a neighbouring file that is then renamed, so the final name does not show a
    // half-written asset. The inner block closes the stream before the rename.
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, file);
    return true;
}

bool WritePng(const fs::path& file, const Image& img) {
    // The engine's writer needs a file name, so the PNG is encoded to a scratch file, read back
    // and passed to WriteIfChanged. For Coin.png the scratch name is Coin.png.png.tmp, distinct
    // from the Coin.png.tmp used there.
    fs::path tmp = file;
    tmp += ".png.tmp";
    fs::create_directories(file.parent_path());
    if (!engine::WritePng(tmp.string(), img.Bytes(), img.W(), img.H())) return false;
    std::ifstream in(tmp, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    fs::remove(tmp);
    return WriteIfChanged(file, bytes.str());
}

bool MakeIcon(const Entry& e, const fs::path& file, std::string& error) {
    int size = static_cast<int>(std::clamp(Num(e.params, "size", 128), 16.0, 1024.0));
    Rgba fill{0.8f, 0.8f, 0.8f, 1};
    std::string colour = Str(e.params, "color", "#cccccc");
    // The comma sets the error text and then returns false; the other makers use the same form.
    if (!ParseColor(colour, fill)) return error = "bad color " + colour, false;
    Image img(size, size);
    img.Clear({0, 0, 0, 0});
    std::string label = Str(e.params, "label"), glyph = Str(e.params, "glyph");
    // A labelled icon gets a wider margin, and its glyph moves up from 0.5 to 0.44 of the height
    // to make room for the band.
    DrawShape(img, Str(e.params, "shape", "circle"), fill, label.empty() ? 0.04f : 0.1f);
    if (!glyph.empty())
        DrawText(img, glyph, size * 45 / 100, size * 0.5f, size * (label.empty() ? 0.5f : 0.44f),
                 size * 7 / 10, {1, 1, 1, 1});
    if (!label.empty()) {
        // A band across the bottom keeps the label readable over any shape.
        for (int y = size * 72 / 100; y < size * 95 / 100; ++y)
            for (int x = size / 20; x < size * 19 / 20; ++x) img.Blend(x, y, {0.1f, 0.1f, 0.12f, 0.8f}, 1);
        // 0.835 is the middle of the band, which spans 0.72 to 0.95 of the height. At size 128 the
        // text starts at 25 pixels and may be 108 wide.
        DrawText(img, label, size / 5, size * 0.5f, size * 0.835f, size * 85 / 100, {1, 1, 1, 1});
    }
    return WritePng(file, img) || (error = "cannot write " + file.string(), false);
}

bool MakePanel(const Entry& e, const fs::path& file, std::string& error) {
    int w = static_cast<int>(std::clamp(Num(e.params, "width", 128), 8.0, 2048.0));
    int h = static_cast<int>(std::clamp(Num(e.params, "height", 128), 8.0, 2048.0));
    // The radius stops at half the shorter side, beyond which the corner arcs would overlap.
    float radius = static_cast<float>(std::clamp(Num(e.params, "radius", 16), 0.0, std::min(w, h) / 2.0));
    float border = static_cast<float>(std::clamp(Num(e.params, "border", 4), 0.0, 64.0));
    Rgba fill, edge;
    if (!ParseColor(Str(e.params, "color", "#3a4660"), fill)) return error = "bad color", false;
    if (!ParseColor(Str(e.params, "borderColor", "#e8e8f0"), edge)) return error = "bad borderColor", false;
    Image img(w, h);
    img.Clear({0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to a rounded rectangle, in pixels and negative inside. With the defaults,
            // the middle of the left edge has qx = 15.5 and d = -0.5: edge coverage is 1 and, as d
            // + 4 = 3.5, fill coverage is 0. In the centre d = -16, so the fill covers the edge
            // colour.
            float qx = std::max(std::abs(x + 0.5f - w * 0.5f) - (w * 0.5f - radius), 0.f);
            float qy = std::max(std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - radius), 0.f);
            float d = std::sqrt(qx * qx + qy * qy) - radius;
            img.Blend(x, y, edge, std::clamp(0.5f - d, 0.f, 1.f));
            img.Blend(x, y, fill, std::clamp(0.5f - (d + border), 0.f, 1.f));
        }
    return WritePng(file, img) || (error = "cannot write " + file.string(), false);
}

bool MakeBackground(const Entry& e, const fs::path& file, std::string& error) {
    int w = static_cast<int>(std::clamp(Num(e.params, "width", 512), 8.0, 4096.0));
    int h = static_cast<int>(std::clamp(Num(e.params, "height", 512), 8.0, 4096.0));
    Rgba top, bottom;
    if (!ParseColor(Str(e.params, "color", "#30405a"), top)) return error = "bad color", false;
    if (!ParseColor(Str(e.params, "color2", "#10141c"), bottom)) return error = "bad color2", false;
    std::string pattern = Str(e.params, "pattern", "none");
    // Seeding from the path gives an entry the same noise on each run with the same standard
    // library, which WriteIfChanged relies on to find equal bytes.
    std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(e.path)));
    std::uniform_real_distribution<float> noise(-0.04f, 0.04f);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 on the top row to 1 on the last. The height is at least 8, so h - 1 is
            // not zero.
            float t = static_cast<float>(y) / (h - 1);
            Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                   top.b + (bottom.b - top.b) * t, 1};
            float k = 1;
            // x + y is constant along a diagonal, so the bands slant and change after every 24
            // pixels of a row.
            if (pattern == "stripes" && ((x + y) / 24) % 2) k = 0.9f;
            if (pattern == "grid" && (x % 32 == 0 || y % 32 == 0)) k = 1.15f;
            if (pattern == "noise") k = 1 + noise(rng);
            img.At(x, y) = Shade(c, k);
        }
    std::string label = Str(e.params, "label");
    if (!label.empty()) DrawText(img, label, h / 8, w * 0.5f, h * 0.5f, w * 9 / 10, {1, 1, 1, 0.5f});
    return WritePng(file, img) || (error = "cannot write " + file.string(), false);
}

// ---- sounds -----------------------------------------------------------------------------------

constexpr int kRate = 22050;

struct Synth {
    std::vector<float> s;
    std::mt19937 rng;
    // 0.4 seconds make 8820 samples. The generator is seeded by the caller, so the noise repeats
    // from run to run.
    explicit Synth(float seconds, uint32_t seed) : s(static_cast<size_t>(seconds * kRate)), rng(seed) {}
    float Noise() { return std::uniform_real_distribution<float>(-1, 1)(rng); }
    static float Env(float t, float attack, float decay) {
        // Rises in a straight line to 1 during the attack, then falls to about 0.37 after each
        // further `decay` seconds.
        return t < attack ? t / attack : std::exp(-(t - attack) / decay);
    }
};

float Square(float phase) { return std::fmod(phase, 1.f) < 0.5f ? 1.f : -1.f; }

bool Synthesise(const std::string& kind, float seconds, float freq, uint32_t seed, std::vector<float>& out) {
    Synth y(seconds, seed);
    // lp is the memory of a one-pole low-pass filter: a smaller factor follows the input more
    // slowly and sounds duller. phase adds up cycles for tones whose pitch changes, since sin or
    // fmod of freq * t would jump when freq does.
    float lp = 0, phase = 0;
    for (size_t i = 0; i < y.s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float v = 0;
        if (kind == "shot") {
            lp += (y.Noise() - lp) * 0.5f;
            v = lp * Synth::Env(t, 0.002f, 0.05f) + std::sin(2 * kPi * 90 * t) * Synth::Env(t, 0.001f, 0.04f);
        } else if (kind == "explosion") {
            lp += (y.Noise() - lp) * 0.06f;
            v = lp * 3.f * Synth::Env(t, 0.01f, seconds * 0.3f) +
                std::sin(2 * kPi * 45 * t) * Synth::Env(t, 0.005f, 0.2f);
        } else if (kind == "groan") {
            // The pitch wavers by 8 percent five times a second and sinks by a quarter over the
            // sound, from about 110 to 82 Hz at the default.
            float f = freq * (1 + 0.08f * std::sin(2 * kPi * 5 * t)) * (1 - 0.25f * t / seconds);
            phase += f / kRate;
            float saw = 2 * std::fmod(phase, 1.f) - 1;
            lp += (saw - lp) * 0.08f;
            v = lp * 1.5f * std::min(1.f, t / 0.15f) * std::min(1.f, (seconds - t) / 0.3f);
        } else if (kind == "click") {
            v = std::sin(2 * kPi * freq * t) * Synth::Env(t, 0.001f, 0.012f);
        } else if (kind == "coin") {
            float f = t < 0.08f ? freq : freq * 1.5f;
            phase += f / kRate;
            // The envelope starts again at 0.08 s, so the second, higher note is struck anew.
            v = 0.5f * Square(phase) * Synth::Env(t < 0.08f ? t : t - 0.08f, 0.002f, 0.12f);
        } else if (kind == "hit") {
            v = y.Noise() * Synth::Env(t, 0.001f, 0.02f) +
                0.5f * std::sin(2 * kPi * freq * t) * Synth::Env(t, 0.001f, 0.03f);
        } else if (kind == "reload") {
            // Time within the current half, which gives two clicks: at 0 and 0.2 s for a sound of
            // 0.4 s.
            float a = std::fmod(t, seconds * 0.5f);
            v = (y.Noise() * 0.6f + std::sin(2 * kPi * 1800 * a)) * Synth::Env(a, 0.001f, 0.015f);
        } else if (kind == "whoosh") {
            // The filter opens from 0.02 to 0.32 at the middle and closes again, while the
            // loudness follows the same arc.
            float k = 0.02f + 0.3f * std::sin(kPi * t / seconds);
            lp += (y.Noise() - lp) * k;
            v = lp * std::sin(kPi * t / seconds);
        } else if (kind == "beep") {
            // Short ramps at both ends keep the tone from starting or stopping with a click.
            v = 0.6f * std::sin(2 * kPi * freq * t) * std::min(1.f, (seconds - t) / 0.02f) *
                std::min(1.f, t / 0.005f);
        } else if (kind == "music") {
            // A four-chord loop with bass and a soft beat; the length is whole bars so it loops.
            static const float roots[4] = {220.f, 174.61f, 261.63f, 196.f};
            float beat = 0.5f, bar = beat * 4;
            // Each chord lasts a bar of 2 s, so the default 8 s play all four once; t = 5 gives
            // chord 2, root 261.63. `freq` scales the roots against 220.
            int chord = static_cast<int>(t / bar) % 4;
            float r = roots[chord] * freq / 220.f, tb = std::fmod(t, beat);
            v = 0.12f * (std::sin(2 * kPi * r * t) + std::sin(2 * kPi * r * 1.26f * t) +
                         std::sin(2 * kPi * r * 1.5f * t));
            v += 0.25f * std::sin(2 * kPi * r * 0.5f * t) * Synth::Env(tb, 0.01f, 0.3f);
            v += 0.3f * std::sin(2 * kPi * 60 * tb) * Synth::Env(tb, 0.002f, 0.06f);
        } else {
            // Found on the first sample, before `out` is touched. MakeSound asks for at least 0.02
            // s, so the loop does run and an unknown name is reported.
            return false;
        }
        y.s[i] = v;
    }
    out = std::move(y.s);
    return true;
}

std::string WavBytes(const std::vector<float>& samples) {
    // The loudest sample is brought to 0.8 of full scale, about 26213, so the factors in
    // Synthesise set only the balance within one sound. The tiny starting peak avoids dividing by
    // zero for silence.
    float peak = 1e-6f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    float gain = 0.8f / peak;
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (float v : samples) pcm.push_back(static_cast<int16_t>(std::clamp(v * gain, -1.f, 1.f) * 32767.f));
    return engine::Wav::Pcm16Mono(pcm, kRate);
}

bool MakeSound(const Entry& e, const fs::path& file, std::string& error) {
    std::string kind = Str(e.params, "sound", "click");
    // The 0.4 is also the length AssetgenTest expects when an entry gives none, so the two have to
    // change together.
    float seconds =
        static_cast<float>(std::clamp(Num(e.params, "seconds", kind == "music" ? 8.0 : 0.4), 0.02, 60.0));
    float freq =
        static_cast<float>(std::clamp(Num(e.params, "freq", kind == "groan" ? 110.0 : 880.0), 20.0, 8000.0));
    std::vector<float> samples;
    if (!Synthesise(kind, seconds, freq, static_cast<uint32_t>(std::hash<std::string>{}(e.path)), samples))
        return error = "unknown sound " + kind, false;
    return WriteIfChanged(file, WavBytes(samples)) || (error = "cannot write " + file.string(), false);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: assetgen MANIFEST.json OUTPUT_DIR\n";
        // Exit code 2 is for wrong usage; an unusable manifest or any failed entry gives 1.
        return 2;
    }
    json manifest;
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot be read");
        manifest = json::parse(in);
    } catch (const std::exception& ex) {
        std::cerr << "assetgen: manifest " << argv[1] << ": " << ex.what() << "\n";
        return 1;
    }
    const json* entries =
        manifest.is_object() && manifest.contains("entries") ? &manifest["entries"] : nullptr;
    if (!entries || !entries->is_array()) {
        std::cerr << "assetgen: the manifest has no \"entries\" list\n";
        return 1;
    }
    fs::path out = argv[2];
    int failures = 0, written = 0;
    std::vector<json> expanded;
    for (const json& j : *entries) {
        // Entries that are not objects go through too: they get an empty path below, which
        // SafePath refuses, and so count as failures.
        if (!j.is_object() || !j.contains("range")) {
            expanded.push_back(j);
            continue;
        }
        const json& r = j["range"];
        // Both ends must be integers, which makes the get<int> calls valid, and the difference
        // limits one entry to 10001 copies.
        if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_number_integer() ||
            r[1].get<int>() - r[0].get<int>() > 10000) {
            std::cerr << "assetgen: entry " << Str(j, "path") << ": range must be [FIRST, LAST]\n";
            ++failures;
            continue;
        }
        for (int n = r[0].get<int>(); n <= r[1].get<int>(); ++n) {
            json copy = j;
            copy.erase("range");
            // Only strings directly in the entry are filled in. {"path": "Row/{n}", "range": [2,
            // 4]} becomes Row/2, Row/3 and Row/4. The search ends because digits cannot form a new
            // {n}.
            for (auto& [key, value] : copy.items()) {
                if (!value.is_string()) continue;
                std::string text = value.get<std::string>();
                for (size_t at; (at = text.find("{n}")) != std::string::npos;)
                    text.replace(at, 3, std::to_string(n));
                value = text;
            }
            expanded.push_back(std::move(copy));
        }
    }
    for (size_t i = 0; i < expanded.size(); ++i) {
        const json& j = expanded[i];
        Entry e{j.is_object() ? Str(j, "path") : "", j.is_object() ? Str(j, "kind") : "", j};
        std::string error;
        bool ok = false;
        // Checked before any maker runs, because the makers create folders for whatever path they
        // get.
        if (!SafePath(e.path)) {
            error = "path must be relative and stay inside the output folder";
        } else if (e.kind == "icon") {
            ok = MakeIcon(e, out / (e.path + ".png"), error);
        } else if (e.kind == "panel") {
            ok = MakePanel(e, out / (e.path + ".png"), error);
        } else if (e.kind == "background") {
            ok = MakeBackground(e, out / (e.path + ".png"), error);
        } else if (e.kind == "sound") {
            ok = MakeSound(e, out / (e.path + ".wav"), error);
        } else {
            error = "unknown kind \"" + e.kind + "\"";
        }
        if (ok) {
            ++written;
        } else {
            ++failures;
            // i counts expanded entries, so after a range it no longer matches the position in the
            // manifest; the path tells them apart.
            std::cerr << "assetgen: entry " << i << " (" << e.path << "): " << error << "\n";
        }
    }
    std::cout << "assetgen: " << written << " assets in " << out.string() << "\n";
    return failures ? 1 : 0;
}
