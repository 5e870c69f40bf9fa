/*
 * Walks every canvas in the updater's order and turns each visible graphic into an item with
 * screen corners, colour and clip rectangle. Masks are resolved here: each enabled mask above a
 * graphic narrows its clip, so an item needs no knowledge of its parents.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
glm::ivec4 ScreenBounds(const RectTransform* r, const ScreenProjection* cam) {
    // Inverted start values, so the first corner replaces both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : r->WorldCorners()) {
        glm::vec2 p = RectTransformUtility::WorldToScreenPoint(cam, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Sizes are rounded, positions cut: 10.0 to 59.6 gives a width of 50.
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x + 0.5f),
            static_cast<int>(hi.y - lo.y + 0.5f)};
}

// {0, 0, 100, 100} and {60, 20, 100, 50} give {60, 20, 40, 50}. An empty result must not have
// width 0, which stands for no clip.
glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // An empty intersection still clips everything: one pixel off screen.
    if (x1 <= x0 || y1 <= y0) return {-10, -10, 1, 1};
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::vector<UIDrawItem> UIDrawList::Build() {
    CanvasUpdater& updater = World::Get().GetService<CanvasUpdater>();
    std::vector<UIDrawItem> out;
    for (Canvas* canvas : updater.Canvases()) {
        const ScreenProjection* cam = canvas->EventCamera();
        float ppu = canvas->ScaleFactor();
        for (Graphic* g : updater.CachedDrawOrder(canvas)) {
            UIDrawItem item;
            item.graphic = g;
            item.image = dynamic_cast<const Image*>(g);
            item.text = dynamic_cast<const Text*>(g);
            item.canvas = canvas;
            item.color = g->DrawColor();
            item.pixelsPerUnit = ppu;
            if (item.color.a <= 0.f) continue;
            const GameObject* go = g->GetGameObject();
            // A hidden mask is not drawn itself, but the loop below still lets it clip its
            // descendants.
            if (const Mask* own = go->GetComponent<Mask>(); own && own->Enabled() && !own->showMaskGraphic)
                continue;
            // Starts at the parent, so a mask does not clip its own graphic.
            for (const GameObject* a = go->Parent(); a; a = a->Parent())
                if (const Mask* m = a->GetComponent<Mask>(); m && m->Enabled()) {
                    glm::ivec4 r = ScreenBounds(RectTransform::Of(const_cast<GameObject*>(a)), cam);
                    // The first mask found sets the clip; later ones can only shrink it.
                    item.clip = item.clip.z == 0 ? r : Intersect(item.clip, r);
                }
            auto corners = g->Rect()->WorldCorners();
            for (int i = 0; i < 4; ++i)
                item.corners[i] = RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
            out.push_back(item);
        }
    }
    return out;
}

}  // namespace engine
