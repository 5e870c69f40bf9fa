#include "engine/ui/CanvasUpdater.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/OverlayBox.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {

void CanvasUpdater::Add(Canvas* c) {
    Remove(c);
    canvases_.push_back(c);
}

void CanvasUpdater::Remove(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

const std::vector<Canvas*>& CanvasUpdater::Canvases() const {
    ranked_.clear();
    for (auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas())
            ranked_.push_back({c, c->DrawRank()});
    if (ranked_ != sortedFrom_) {
        sortedFrom_ = ranked_;
        std::vector<Ranked> order = ranked_;
        std::stable_sort(order.begin(), order.end(),
                         [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
        sorted_.clear();
        for (const Ranked& r : order) sorted_.push_back(r.canvas);
    }
    return sorted_;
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

namespace {
// A running hash of plain values, compared between passes (never used to order anything).
struct Print {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    Print& operator<<(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return *this;
    }
};

uint64_t PrintGraphic(const Component* c) { return (Print() << c->Enabled()).h; }
uint64_t PrintText(const Component* c) {
    auto* t = static_cast<const Text*>(c);
    return (Print() << t->Enabled() << t->Changes() << t->fontSize << t->lineSpacing << t->supportRichText).h;
}
uint64_t PrintImage(const Component* c) {
    auto* i = static_cast<const Image*>(c);
    const Sprite* sprite = i->GetSprite().get();
    return (Print() << i->Enabled() << sprite << (sprite ? sprite->width : 0) << (sprite ? sprite->height : 0)
                    << i->type << i->preserveAspect)
        .h;
}
uint64_t PrintLine(const Component* c) {
    auto* g = static_cast<const HorizontalOrVerticalLayoutGroup*>(c);
    return (Print() << g->Enabled() << g->padding.left << g->padding.right << g->padding.top
                    << g->padding.bottom << g->childAlignment << g->spacing << g->childControlWidth
                    << g->childControlHeight << g->childForceExpandWidth << g->childForceExpandHeight)
        .h;
}
uint64_t PrintGrid(const Component* c) {
    auto* g = static_cast<const GridLayoutGroup*>(c);
    return (Print() << g->Enabled() << g->padding.left << g->padding.right << g->padding.top
                    << g->padding.bottom << g->childAlignment << g->cellSize << g->spacing << g->startCorner
                    << g->startAxis << g->constraint << g->constraintCount)
        .h;
}
uint64_t PrintFitter(const Component* c) {
    auto* f = static_cast<const ContentSizeFitter*>(c);
    return (Print() << f->Enabled() << f->horizontalFit << f->verticalFit).h;
}
uint64_t PrintElement(const Component* c) {
    auto* e = static_cast<const LayoutElement*>(c);
    return (Print() << e->Enabled() << e->ignoreLayout << e->minWidth << e->minHeight << e->preferredWidth
                    << e->preferredHeight << e->flexibleWidth << e->flexibleHeight)
        .h;
}
// A group of a kind not known here is laid out every pass, as before.
uint64_t PrintUnknown(const Component*) {
    static uint64_t n = 0;
    return ++n;
}

uint64_t (*PrinterFor(const Component* c))(const Component*) {
    if (dynamic_cast<const Text*>(c)) return PrintText;
    if (dynamic_cast<const Image*>(c)) return PrintImage;
    if (dynamic_cast<const Graphic*>(c)) return PrintGraphic;
    if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(c)) return PrintLine;
    if (dynamic_cast<const GridLayoutGroup*>(c)) return PrintGrid;
    if (dynamic_cast<const ContentSizeFitter*>(c)) return PrintFitter;
    if (dynamic_cast<const LayoutElement*>(c)) return PrintElement;
    return PrintUnknown;
}
}  // namespace

const CanvasScaler* CanvasUpdater::ScalerOf(size_t slot, Canvas* c) {
    if (scalers_.size() <= slot) scalers_.resize(slot + 1);
    FoundScaler& f = scalers_[slot];
    // A component coming, going or switched on the canvas's object marks its hierarchy; a scaler
    // asked to be destroyed is passed over at once, before anything notes it.
    if (CanvasScaler* s = f.scaler.Get();
        f.canvas == c && c->GetTransform()->ReshapedBelow() <= f.at && !(s && s->IsDestroying()))
        return s;
    CanvasScaler* s = c->GetGameObject()->GetComponent<CanvasScaler>();
    f = {c, s, period_};
    return s;
}

void CanvasUpdater::CurrentKey(const std::vector<Canvas*>& canvases, PassKey& k) {
    k.width = Screen::Width();
    k.height = Screen::Height();
    k.canvases.clear();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        CanvasKey ck;
        ck.id = c->InstanceId();
        ck.mode = static_cast<int>(c->GetRenderMode());
        ck.planeDistance = std::bit_cast<uint32_t>(c->PlaneDistance());
        ck.sortingOrder = c->sortingOrder;
        // With no camera the scale follows from the screen and the scaler's fields, both in the key.
        if (c->EventCamera()) ck.scale = std::bit_cast<uint32_t>(c->ScaleFactor());
        if (const CanvasScaler* s = ScalerOf(i, c)) {
            ck.scaled = true;
            ck.scaleMode = static_cast<int>(s->uiScaleMode);
            ck.scaleFactor = std::bit_cast<uint32_t>(s->scaleFactor);
            ck.referenceX = std::bit_cast<uint32_t>(s->referenceResolution.x);
            ck.referenceY = std::bit_cast<uint32_t>(s->referenceResolution.y);
            ck.match = std::bit_cast<uint32_t>(s->matchWidthOrHeight);
        }
        k.canvases.push_back(ck);
    }
}

namespace {
// The objects under `t` (itself included) that moved after `since`, top-most only: a region laid
// out again takes in its whole subtree. Only marked paths are walked. A plain move of a transform
// whose parent lays out nothing needs no region: no size follows from a position and the
// rectangle takes the move in at its next sync. What changed below it is still looked for.
// `parentLaysOut` tells whether t's parent lays out its children (asked once for all of them).
// `anyLaysOut` false: no object under the root lays out its children, so none is asked.
void CollectMoved(Transform* t, const Transform* root, uint64_t since, bool parentLaysOut, bool anyLaysOut,
                  std::vector<Transform*>& out) {
    if (t->PlacedAt() > since || (t->MovedAt() > since && (t == root || parentLaysOut))) {
        out.push_back(t);
        return;
    }
    int laysOut = anyLaysOut ? -1 : 0;
    for (Transform* c : t->Children())
        if (c->ChangedBelow() > since && c->GetGameObject()->ActiveInHierarchy()) {
            if (laysOut < 0) laysOut = LayoutRebuilder::LaysOutChildren(t) ? 1 : 0;
            CollectMoved(c, root, since, laysOut == 1, anyLaysOut, out);
        }
}
}  // namespace

void CanvasUpdater::LayOut(Canvas* c, uint64_t period) {
    CanvasState& state = states_[c->InstanceId()];
    // Taken before the layout's own changes: a pass that moved something is followed by one
    // more, as the layout settles.
    state.period = period;
    state.placements = placements_;
    state.rootVersion = c->GetTransform()->Version();
    std::vector<Graphic*> graphics;
    std::vector<Component*> watched;
    RectTransform* top = RectTransform::Of(c->GetGameObject());
    size_t objects = 0;
    // A camera's canvas follows camera fields that no mark sees, and a canvas being destroyed can
    // leave an inner one a root with nothing marked: both are walked in full.
    if (c->GetRenderMode() == RenderMode::ScreenSpaceOverlay && !c->IsDestroying()) {
        objects = LayoutRebuilder::Rebuild(top, &graphics, &watched, state.outline, period);
    } else {
        state.outline.Clear();
        objects = LayoutRebuilder::Rebuild(top, &graphics, &watched);
    }
    objectsLaidOut_ += static_cast<int64_t>(objects);
    state.drawOrder.clear();
    state.drawOrder.reserve(graphics.size());
    for (Graphic* g : graphics) state.drawOrder.push_back(g);
    state.targets.picked_ = false;
    state.watches.clear();
    state.watches.reserve(watched.size());
    state.laysOut = false;
    for (Component* w : watched) {
        auto print = PrinterFor(w);
        state.watches.push_back({w, print, print(w)});
        if (dynamic_cast<const LayoutGroup*>(w) || dynamic_cast<const ContentSizeFitter*>(w))
            state.laysOut = true;
    }
}

bool CanvasUpdater::LayOutChanges(Canvas* c, CanvasState& state, uint64_t period) {
    Transform* root = c->GetTransform();
    std::vector<Transform*> changed;
    // Without groups or fitters only a placed rectangle or the root's own move makes a region, and
    // every placement is counted.
    if (root->ChangedBelow() > state.period &&
        (state.laysOut || root->MovedAt() > state.period || state.placements != placements_))
        CollectMoved(root, root, state.period, false, state.laysOut, changed);
    std::vector<Watch*> printed;
    for (Watch& w : state.watches)
        if (w.print(w.component.Get()) != w.last) {
            changed.push_back(w.component.Get()->GetTransform());
            printed.push_back(&w);
        }
    state.period = period;
    state.placements = placements_;
    if (changed.empty()) return false;
    std::vector<Transform*> regions;
    for (Transform* t : changed) {
        Transform* r = state.laysOut ? LayoutRebuilder::RegionOf(t, root) : t;
        if (std::find(regions.begin(), regions.end(), r) == regions.end()) regions.push_back(r);
    }
    // A region inside another is laid out with it. Regions apart read nothing of each other.
    for (Transform* r : regions) {
        bool inner = std::any_of(regions.begin(), regions.end(),
                                 [r](Transform* o) { return o != r && r->IsChildOf(o); });
        if (!inner) objectsLaidOut_ += static_cast<int64_t>(LayoutRebuilder::Rebuild(r->GetGameObject()));
    }
    for (Watch* w : printed) w->last = w->print(w->component.Get());
    return true;
}

void CanvasUpdater::UpdateLayout() {
    const std::vector<Canvas*>& sorted = Canvases();
    passCanvases_.assign(sorted.begin(), sorted.end());
    CurrentKey(passCanvases_, key_);
    // Changes marked from here on belong to the next pass.
    const uint64_t period = Transform::EndChangePeriod();
    period_ = period;
    placements_ = LayoutRebuilder::Placements();
    bool all = !laidOut_ || !(key_ == last_);
    if (all) {
        // Settings changed through plain fields (scalers, cameras) are picked up by a full pass.
        RectTransform::Bump();
        states_.clear();
    }
    bool any = false;
    for (Canvas* c : passCanvases_) {
        auto it = states_.find(c->InstanceId());
        // A camera or world canvas follows plain camera fields no mark sees: laid out every pass.
        bool whole = it == states_.end() || c->GetRenderMode() != RenderMode::ScreenSpaceOverlay;
        if (!whole) {
            const CanvasState& state = it->second;
            Transform* root = c->GetTransform();
            whole = root->ReshapedBelow() > state.period || root->Version() != state.rootVersion ||
                    std::any_of(state.watches.begin(), state.watches.end(),
                                [](const Watch& w) { return !w.component; });
        }
        if (whole) {
            LayOut(c, period);
            any = true;
        } else if (LayOutChanges(c, it->second, period)) {
            any = true;
        }
    }
    if (any) ++layoutPasses_;
    std::swap(last_, key_);
    laidOut_ = true;
}

std::vector<Graphic*> CanvasUpdater::CachedDrawOrder(const Canvas* canvas) {
    auto it = states_.find(canvas->InstanceId());
    if (it == states_.end()) return DrawOrder(canvas);
    std::vector<Graphic*> out;
    out.reserve(it->second.drawOrder.size());
    for (auto& r : it->second.drawOrder)
        if (Graphic* g = r.Get(); g && g->Enabled() && g->GetGameObject()->ActiveInHierarchy())
            out.push_back(g);
    return out;
}

HitTargets& CanvasUpdater::RaycastTargets(const Canvas* canvas) {
    auto it = states_.find(canvas->InstanceId());
    if (it == states_.end()) {
        liveTargets_.targets_.clear();
        for (Graphic* g : DrawOrder(canvas))
            if (g->RaycastTarget()) liveTargets_.targets_.push_back(g);
        liveTargets_.boxes_.assign(liveTargets_.targets_.size(), {});
        liveTargets_.picked_ = liveTargets_.boxed_ = false;
        return liveTargets_;
    }
    HitTargets& h = it->second.targets;
    const Transform* root = canvas->GetTransform();
    // Whatever can turn a graphic under the canvas into a target or out of one marks the canvas's
    // hierarchy or moves the flags.
    if (!h.picked_ || root->ReshapedBelow() > h.pickedAt_ || h.flags_ != Graphic::TargetFlags() ||
        h.canvasId_ != canvas->InstanceId() || h.canvasGen_ != canvas->Generation()) {
        h.targets_.clear();
        for (auto& r : it->second.drawOrder)
            if (Graphic* g = r.Get();
                g && g->RaycastTarget() && g->Enabled() && g->GetGameObject()->ActiveInHierarchy())
                h.targets_.push_back(r);
        h.boxes_.assign(h.targets_.size(), {});
        h.picked_ = true;
        h.canvasId_ = canvas->InstanceId();
        h.canvasGen_ = canvas->Generation();
        h.pickedAt_ = period_;
        h.flags_ = Graphic::TargetFlags();
    }
    h.root_ = root;
    h.period_ = period_;
    // A canvas being destroyed can leave a canvas inside it a root of its own, driven by the screen
    // with nothing marked; a camera's canvas moves with its camera.
    h.boxed_ = canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay && !canvas->IsDestroying() &&
               !h.targets_.empty();
    if (h.boxed_) {
        // The root's drive (screen, scaler) is applied now, so that a change there shows as a move.
        RectTransform::Of(canvas->GetGameObject())->Sync();
        if (root->Version() != h.rootVersion_) {
            for (HitTargets::Box& b : h.boxes_) b.at = 0;
            h.rootVersion_ = root->Version();
        }
    }
    return h;
}

bool HitTargets::Holds(const Box& b) const {
    // Checked first: with no object under the canvas freed or moved out, the pointers still hold.
    if (b.at == 0 || root_->ReshapedBelow() > b.at) return false;
    for (const Transform* t = b.transform; t; t = t->Parent()) {
        if (t->MovedAt() > b.at) return false;
        if (t == root_) return true;
    }
    return false;
}

bool HitTargets::Misses(size_t i, const glm::vec2& screen) const {
    if (!boxed_) return false;
    const Box& b = boxes_[i];
    return b.at != 0 && OutsideBox(b.box, screen) && Holds(b);
}

void HitTargets::Note(size_t i, const Graphic& g) {
    Box& b = boxes_[i];
    b.at = 0;
    // Only the engine's own graphics are known to hit-test by their rectangle alone.
    if (!boxed_ || (typeid(g) != typeid(Image) && typeid(g) != typeid(Text))) return;
    const Transform* t = g.GetTransform();
    Box next{t, glm::vec4(0.f), period_};
    // A change marked in this period so far could not be told from a later one.
    if (!Holds(next) || !OverlayBox(t, g.Rect()->Rect(), next.box)) return;
    b = next;
}

void CanvasUpdater::ForceUpdateCanvases() {
    CanvasUpdater& u = World::Get().GetService<CanvasUpdater>();
    u.laidOut_ = false;  // whatever changed, even where no pass would look
    u.UpdateLayout();
}

}  // namespace engine
