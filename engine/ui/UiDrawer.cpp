/*
 * Turns each entry of the UI draw list into one or more quads, keeping the list's order. Append
 * makes one Builder per call and hands it the items; DrawImage and DrawText both start from Base,
 * which fills in corners, colour, clip and material, and then reshape or split that quad.
 * Rasterised text outlives the call in a process-wide cache, where an entry's frame stamp is
 * renewed at each use and idle entries are swept after drawing. The cache has no lock, so Append
 * and ClearTextCache belong on the same thread.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {
// Text images not drawn for this many frames are dropped; their textures follow.
constexpr int64_t kTextIdleFrames = 120;

struct CachedText {
    std::shared_ptr<Sprite> image;
    int64_t lastUsed = 0;
};
std::map<std::string, CachedText>& TextCache() {
    static std::map<std::string, CachedText> cache;
    return cache;
}

// Returns shared ownership, so a caller's image stays valid after its cache entry is erased.
std::shared_ptr<const Sprite> TextImage(const std::string& font, int px, const std::string& text, int wrap,
                                        TextAlign align) {
    // The separator keeps neighbouring fields apart: without it, size 12 with wrap 3 and size 1
    // with wrap 23 would both read "123". Whatever changes the picture must be part of this key,
    // or a stale image comes back.
    std::string key = font + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(wrap) + '\x1f' +
                      std::to_string(static_cast<int>(align)) + '\x1f' + text;
    CachedText& c = TextCache()[key];
    // A null result leaves the entry empty, so the next request for the same text tries to render
    // it again.
    if (!c.image) c.image = TextRasterizer::Render(font, px, text, wrap, align);
    c.lastUsed = Time::FrameCount();
    return c.image;
}

// Text last drawn in frame 100 survives the sweep of frame 220 and goes in that of frame 221.
// Taking the iterator from erase keeps the walk valid.
void DropIdleText() {
    auto& cache = TextCache();
    for (auto it = cache.begin(); it != cache.end();)
        it = Time::FrameCount() - it->second.lastUsed > kTextIdleFrames ? cache.erase(it) : std::next(it);
}

// Our corner order from the draw list's: bottom-left, bottom-right, top-right, top-left.
void Corners(const UIDrawItem& item, glm::vec2 out[4]) {
    // The list's order is bottom-left, top-left, top-right, bottom-right, so just corners 1 and 3
    // trade places.
    out[0] = item.corners[0];
    out[1] = item.corners[3];
    out[2] = item.corners[2];
    out[3] = item.corners[1];
}

// Gives x, y, width and height of the upright box of whole pixels around the corners: an x range
// of 10.2 to 20.5 becomes x 10, width 11. A rotated rectangle yields the box that encloses it.
glm::ivec4 Bounds(const glm::vec2 c[4]) {
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    glm::ivec2 a = glm::floor(lo), b = glm::ceil(hi);
    return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

// Canvas-local points (centred on the canvas pivot) to pixels, for widget materials.
glm::vec4 CanvasToPixel(const Canvas* canvas) {
    const ScreenProjection* cam = canvas->EventCamera();
    const Transform* t = canvas->GetTransform();
    glm::vec2 o = RectTransformUtility::WorldToScreenPoint(cam, t->Position());
    // One canvas unit is projected along each axis and measured from the projected origin. The
    // result holds pixels per unit in x and y and the origin's pixel in z and w; as lengths are
    // taken, the directions of the axes are not kept.
    glm::vec2 x = RectTransformUtility::WorldToScreenPoint(cam, t->TransformPoint({1, 0, 0})) - o;
    glm::vec2 y = RectTransformUtility::WorldToScreenPoint(cam, t->TransformPoint({0, 1, 0})) - o;
    return {glm::length(x), glm::length(y), o.x, o.y};
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * t; }

// State of a single Append call. `unit` must be set for an item before it is drawn, because
// DrawSliced sizes borders with it. The canvas mappings are computed once per canvas and thrown
// away with the builder, so a canvas that moves is measured afresh at the next call.
struct Builder {
    std::vector<UiQuad>& out;
    bool pixels;
    float unit = 1.f;  // pixels per canvas unit
    std::map<const Canvas*, glm::vec4> canvasToPixel;

    UiQuad Base(const UIDrawItem& item, const glm::vec2 corners[4]) {
        UiQuad q;
        for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
        q.color = item.color;
        q.clip = item.clip;
        const Material* m = item.graphic->GetMaterial().get();
        // Just the spotlight shader is passed on to the quad; a graphic with another material
        // keeps the quad's default.
        if (m && m->Shader() == Shaders::Spotlight) {
            q.material = m;
            auto it = canvasToPixel.find(item.canvas);
            if (it == canvasToPixel.end())
                it = canvasToPixel.emplace(item.canvas, CanvasToPixel(item.canvas)).first;
            q.canvasToPixel = it->second;
        }
        return q;
    }

    void DrawImage(const UIDrawItem& item) {
        const Image* img = item.image;
        glm::vec2 c[4];
        Corners(item, c);
        UiQuad q = Base(item, c);
        q.texture = img->GetSprite().get();
        if (img->preserveAspect && q.texture && q.texture->height > 0) {
            // Shrink to the sprite's aspect, centred, along the rectangle's own axes.
            float w = glm::length(c[1] - c[0]), h = glm::length(c[3] - c[0]);
            float aspect = static_cast<float>(q.texture->width) / q.texture->height;
            float sx = 1.f, sy = 1.f;
            // A square sprite in a 200 by 100 rectangle: 2 > 1, so sx = 1 * 100 / 200 = 0.5 and
            // the picture becomes 100 by 100 in the middle. The small floors avoid division by
            // zero in a flattened rectangle.
            if (w / std::max(h, 1e-6f) > aspect)
                sx = aspect * h / std::max(w, 1e-6f);
            else
                sy = w / aspect / std::max(h, 1e-6f);
            glm::vec2 centre = (c[0] + c[2]) * 0.5f, ax = (c[1] - c[0]) * 0.5f * sx,
                      ay = (c[3] - c[0]) * 0.5f * sy;
            q.corners[0] = centre - ax - ay;
            q.corners[1] = centre + ax - ay;
            q.corners[2] = centre + ax + ay;
            q.corners[3] = centre - ax + ay;
        }
        // preserveAspect wins over slicing: with both set, the sprite is drawn as the single
        // shrunken quad.
        if (img->type == Image::Type::Sliced && q.texture && !img->preserveAspect) {
            DrawSliced(q, c);
            return;
        }
        if (img->type == Image::Type::Filled) {
            float f = std::clamp(img->FillAmount(), 0.f, 1.f);
            if (f <= 0.f) return;
            // Works on the quad's corners, not on `c`, so a fill cuts the rectangle already shrunk
            // to the sprite's aspect.
            glm::vec2* k = q.corners;
            if (img->fillMethod == Image::FillMethod::Horizontal) {
                if (img->fillOrigin == Image::Right) {
                    // The far edge moves towards the origin and the texture range shrinks with it,
                    // so the sprite is cut off instead of squeezed. At f = 0.25 from the right,
                    // the left edge stops a quarter of the width from the right one and sampling
                    // starts at 0.75.
                    k[0] = Lerp(k[1], k[0], f), k[3] = Lerp(k[2], k[3], f), q.uv.x = 1.f - f;
                } else {
                    k[1] = Lerp(k[0], k[1], f), k[2] = Lerp(k[3], k[2], f), q.uv.z = f;
                }
            } else if (img->fillMethod == Image::FillMethod::Vertical) {
                if (img->fillOrigin == Image::Top) {
                    k[0] = Lerp(k[3], k[0], f), k[1] = Lerp(k[2], k[1], f), q.uv.y = 1.f - f;
                } else {
                    k[3] = Lerp(k[0], k[3], f), k[2] = Lerp(k[1], k[2], f), q.uv.w = f;
                }
            } else {
                // Radial fills share one shader; the 90 and 180 degree kinds sweep the full circle.
                static const float kStart[4] = {0.5f, 0.25f, 0.f, 0.75f};  // bottom, right, top, left
                // The corners stay whole here; the shader cuts the sector. Start angles are
                // fractions of a turn counted clockwise from the top, and the clamp keeps
                // fillOrigin inside the table.
                q.radialFill = f;
                q.radialStart = kStart[std::clamp(img->fillOrigin, 0, 3)];
                q.radialClockwise = img->fillClockwise;
            }
        }
        out.push_back(q);
    }

    // Nine pieces: corners keep their size, edges stretch one way, the middle both. Sprites carry
    // no border data, so the border is a quarter of the sprite, drawn at one canvas unit a pixel.
    void DrawSliced(const UiQuad& q, const glm::vec2 c[4]) {
        // Full edge vectors, so the nine pieces follow a rotated rectangle. A side of zero length
        // returns early because the borders are divided by it below.
        glm::vec2 ax = c[1] - c[0], ay = c[3] - c[0];
        float w = glm::length(ax), h = glm::length(ay);
        if (w <= 0 || h <= 0) return;
        // A 64 pixel wide sprite at unit 2 gets a border of 64 * 0.25 * 2 = 32 pixels. In a
        // rectangle 40 wide it is capped at 20, so the left and right borders meet and never
        // overlap.
        float bx = std::min(q.texture->width * 0.25f * unit, w * 0.5f);
        float by = std::min(q.texture->height * 0.25f * unit, h * 0.5f);
        const float xs[4] = {0, bx / w, 1 - bx / w, 1}, ys[4] = {0, by / h, 1 - by / h, 1};
        const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {0, 0.25f, 0.75f, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                UiQuad p = q;
                auto at = [&](int a, int b) { return c[0] + ax * xs[a] + ay * ys[b]; };
                p.corners[0] = at(i, j);
                p.corners[1] = at(i + 1, j);
                p.corners[2] = at(i + 1, j + 1);
                p.corners[3] = at(i, j + 1);
                p.uv = {us[i], vs[j], us[i + 1], vs[j + 1]};
                out.push_back(p);
            }
    }

    // Lays the text out in the upright box around its corners: it picks a pixel size, splits the
    // text into coloured runs where possible, measures the pieces, then places them side by side
    // from a start set by the alignment.
    void DrawText(const UIDrawItem& item) {
        const Text* text = item.text;
        glm::vec2 c[4];
        Corners(item, c);
        glm::ivec4 box = Bounds(c);
        if (box.z <= 0 || box.w <= 0) return;
        UiQuad base = Base(item, c);
        // Pixels per unit of the text's own rectangle: 200 units shown 400 pixels wide give 2, so
        // font size 24 is rasterised at 48 and not stretched afterwards.
        float scale = box.z / std::max(text->Rect()->Size().x, 1e-3f);
        int px = std::max(1, static_cast<int>(text->fontSize * scale + 0.5f));
        // The alignment's number is row * 3 + column: 5 gives column 2 and row 1, which is right
        // and middle.
        int anchor = static_cast<int>(text->alignment);
        int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
        TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
        // Multiplied by each run's colour below; the product replaces the colour that Base took
        // from the item.
        glm::vec4 tint =
            text->StateTint() * glm::vec4(1.f, 1.f, 1.f, CanvasGroup::GroupAlpha(text->GetGameObject()));

        std::vector<Text::Run> runs = text->Runs();
        // Separate runs are used just when there are at least two and none holds a line break,
        // since pieces are set in a single row.
        bool oneLine = runs.size() > 1;
        for (const auto& r : runs) oneLine &= r.text.find('\n') == std::string::npos;
        // Plain or wrapped text is one piece; a text that is one coloured run keeps its colour.
        if (!oneLine) runs = {{text->PlainText(), runs.size() == 1 ? runs[0].color : text->Color()}};
        const std::string& font = text->GetFont() ? text->GetFont()->file : TextRasterizer::DefaultFontFile();

        struct Piece {
            std::shared_ptr<const Sprite> image;
            glm::vec2 size;
            glm::vec4 color;
        };
        std::vector<Piece> pieces;
        float width = 0, height = 0;
        for (const auto& r : runs) {
            if (r.text.empty()) continue;
            Piece p{nullptr, {}, r.color * tint};
            if (pixels) {
                // Wrap 0 lets a run take its natural width. Otherwise the box width is the wrap
                // width and so part of the cache key: a box that changes width needs a new image.
                p.image = TextImage(font, px, r.text, oneLine ? 0 : box.z, align);
                if (!p.image) continue;
                p.size = {p.image->width, p.image->height};
            } else {
                p.size = glm::vec2(text->PreferredWidth(), text->PreferredHeight()) * scale;
            }
            width += p.size.x;
            height = std::max(height, p.size.y);
            pieces.push_back(p);
        }
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.z - width) * 0.5f : box.x + box.z - width;
        // y grows upwards. In a box at y 0 with height 100, text 20 high gets its top at 100, 60
        // or 20 for upper, middle and lower.
        float top = row == 0 ? box.y + box.w : row == 1 ? box.y + (box.w + height) * 0.5f : box.y + height;
        for (const Piece& p : pieces) {
            UiQuad q = base;
            glm::vec2 lo(std::floor(x), std::floor(top - p.size.y));  // whole pixels keep glyphs sharp
            q.corners[0] = lo;
            q.corners[1] = lo + glm::vec2(p.size.x, 0);
            q.corners[2] = lo + p.size;
            q.corners[3] = lo + glm::vec2(0, p.size.y);
            q.color = p.color;
            // The quad shares ownership, so sweeping or clearing the cache cannot free an image
            // that is still to be drawn.
            q.ownedTexture = p.image;
            x += p.size.x;
            out.push_back(q);
        }
    }
};
}  // namespace

void UiDrawer::Append(std::vector<UiQuad>& out, bool pixels) {
    Builder b{out, pixels};
    for (const UIDrawItem& item : UIDrawList::Build()) {
        b.unit = item.pixelsPerUnit;
        if (item.image)
            b.DrawImage(item);
        else if (item.text)
            b.DrawText(item);
    }
    // Runs after drawing, when the text used in this frame already carries the current frame
    // number. Without pixels nothing enters the cache.
    if (pixels) DropIdleText();
}

void UiDrawer::ClearTextCache() { TextCache().clear(); }

}  // namespace engine
