#include "engine/ui/CanvasUpdater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasUpdater::Add(Canvas* c) {
    Remove(c);
    canvases_.push_back(c);
}

void CanvasUpdater::Remove(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

std::vector<Canvas*> CanvasUpdater::Canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->DrawRank() < b->DrawRank(); });
    return out;
}

std::vector<Graphic*> CanvasUpdater::DrawOrder(const Canvas* canvas) {
    std::vector<Graphic*> out;
    canvas->GetGameObject()->VisitSubtree(false, [&](const GameObject* g) {
        for (Graphic* gr : g->GetComponents<Graphic>())
            if (gr->Enabled()) out.push_back(gr);
        return true;
    });
    return out;
}

void CanvasUpdater::UpdateLayout() {
    // Settings changed through plain fields (scalers, cameras) are picked up at least once a pass.
    RectTransform::Bump();
    drawOrder_.clear();
    for (Canvas* c : Canvases()) {
        std::vector<Graphic*> graphics;
        LayoutRebuilder::Rebuild(RectTransform::Of(c->GetGameObject()), &graphics);
        auto& list = drawOrder_[c->InstanceId()];
        list.reserve(graphics.size());
        for (Graphic* g : graphics) list.push_back(g);
    }
}

std::vector<Graphic*> CanvasUpdater::CachedDrawOrder(const Canvas* canvas) {
    auto it = drawOrder_.find(canvas->InstanceId());
    if (it == drawOrder_.end()) return DrawOrder(canvas);
    std::vector<Graphic*> out;
    out.reserve(it->second.size());
    for (auto& r : it->second)
        if (Graphic* g = r.Get(); g && g->Enabled() && g->GetGameObject()->ActiveInHierarchy())
            out.push_back(g);
    return out;
}

void CanvasUpdater::ForceUpdateCanvases() { World::Get().GetService<CanvasUpdater>().UpdateLayout(); }

}  // namespace engine
