#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// What the layout makes of a component. It follows from the component's type alone, so the casts
// run once per type rather than for every component at every pass.
enum class Kind : uint8_t { Rect, Graphic, Group, Fitter, Element, Canvas, Other };
Kind KindOf(const Component* c) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    // A small direct-mapped table in front of the map: a pass asks about the same few types again
    // and again.
    struct Slot {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
    };
    static Slot recent[64];
    const std::type_info* type = &typeid(*c);
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
    if (slot.type == type) return slot.kind;
    if (auto it = kinds.find(type); it != kinds.end()) {
        slot = {type, it->second};
        return it->second;
    }
    Kind k = dynamic_cast<const RectTransform*>(c)       ? Kind::Rect
             : dynamic_cast<const Graphic*>(c)           ? Kind::Graphic
             : dynamic_cast<const LayoutGroup*>(c)       ? Kind::Group
             : dynamic_cast<const ContentSizeFitter*>(c) ? Kind::Fitter
             : dynamic_cast<const LayoutElement*>(c)     ? Kind::Element
             : dynamic_cast<const Canvas*>(c)            ? Kind::Canvas
                                                         : Kind::Other;
    kinds.emplace(type, k);
    slot = {type, k};
    return k;
}
}  // namespace

void LayoutRebuilder::NotePlaced(Transform* t) {
    t->NotePlaced();
    ++placements_;
}

bool LayoutRebuilder::LaysOutChildren(const Transform* parent) {
    const auto& components = parent->GetGameObject()->Components();
    return std::any_of(components.begin(), components.end(), [](auto& c) {
        Kind k = KindOf(c.get());
        return !c->IsDestroying() && (k == Kind::Group || k == Kind::Fitter);
    });
}

Transform* LayoutRebuilder::RegionOf(Transform* changed, const Transform* top) {
    Transform* r = changed;
    while (r != top && r->Parent() && LaysOutChildren(r->Parent())) r = r->Parent();
    return r;
}

size_t LayoutRebuilder::Rebuild(RectTransform* root, std::vector<Graphic*>* graphics,
                                std::vector<Component*>* watched) {
    return root ? Rebuild(root->GetGameObject(), graphics, watched) : 0;
}

void LayoutOutline::Clear() {
    nodes_.clear();
    parts_.clear();
    plain_ = false;
}

void LayoutOutline::Take(const GameObject* root, uint64_t period) {
    Clear();
    if (mixed_) return;
    plain_ = true;
    // Each object with its parent's index; `open` holds the nodes whose subtree is still being listed.
    thread_local std::vector<std::pair<const GameObject*, uint32_t>> stack;
    thread_local std::vector<uint32_t> open;
    stack.assign(1, {root, 0});
    open.clear();
    while (!stack.empty()) {
        auto [g, parent] = stack.back();
        stack.pop_back();
        const auto index = static_cast<uint32_t>(nodes_.size());
        while (!open.empty() && open.back() != parent) {
            nodes_[open.back()].end = index;
            open.pop_back();
        }
        const auto& components = g->Components();
        const auto& children = g->GetTransform()->Children();
        nodes_.push_back({g, g->InstanceId(), g->Generation(), 0, parent,
                          static_cast<uint32_t>(parts_.size()), static_cast<uint32_t>(components.size()),
                          static_cast<uint32_t>(children.size()), g->ActiveInHierarchy()});
        for (auto& c : components) {
            Component* comp = c.get();
            Kind k = comp == g->GetTransform() ? Kind::Other : KindOf(comp);
            if (k == Kind::Group || k == Kind::Fitter || k == Kind::Element ||
                (k == Kind::Canvas && g != root))
                plain_ = false;
            parts_.push_back({comp, comp->InstanceId(), comp->Generation(), static_cast<uint8_t>(k)});
        }
        open.push_back(index);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back((*it)->GetGameObject(), index);
    }
    for (uint32_t i : open) nodes_[i].end = static_cast<uint32_t>(nodes_.size());
    if (!plain_) {
        // Laid out by the walk from now on, without listing it again each time.
        mixed_ = true;
        Clear();
        return;
    }
    forced_.assign(nodes_.size(), 0);
    at_ = period;
}

bool LayoutOutline::Holds(const GameObject* root) const {
    if (!plain_ || nodes_.empty()) return false;
    // Every object, component and child order change marks the hierarchy up from where it happened:
    // an unmarked subtree is as recorded, and its objects are all still there.
    thread_local std::vector<const GameObject*> stack;
    stack.assign(1, root);
    size_t i = 0;
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (i >= nodes_.size()) return false;
        const Node& n = nodes_[i];
        if (n.object != g || n.id != g->InstanceId() || n.gen != g->Generation()) return false;
        const Transform* t = g->GetTransform();
        if (t->ReshapedBelow() <= at_) {
            i = n.end;
            continue;
        }
        const auto& components = g->Components();
        const auto& children = t->Children();
        if (components.size() != n.parts || children.size() != n.children) return false;
        for (uint32_t k = 0; k < n.parts; ++k) {
            const Part& p = parts_[n.firstPart + k];
            const Component* c = components[k].get();
            if (c != p.component || c->InstanceId() != p.id || c->Generation() != p.gen) return false;
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back((*it)->GetGameObject());
        ++i;
    }
    return i == nodes_.size();
}

size_t LayoutRebuilder::Rebuild(RectTransform* root, std::vector<Graphic*>* graphics,
                                std::vector<Component*>* watched, LayoutOutline& outline, uint64_t period) {
    if (!root) return 0;
    const GameObject* top = root->GetGameObject();
    if (!outline.Holds(top)) {
        size_t objects = Rebuild(top, graphics, watched);
        outline.Take(top, period);
        return objects;
    }
    // The walk's own order and choices, read from the outline. With no group or fitter, each
    // rectangle's sync reads only those above it, so syncing in walk order is what syncing after
    // the walk gives. A rectangle left out is one the walk's sync would have found up to date: all
    // were synced at the last whole layout, and since then it neither moved nor came back active,
    // nor was any rectangle above it resized or re-pivoted.
    const uint64_t since = outline.at_;
    auto& nodes = outline.nodes_;
    size_t objects = 0;
    for (size_t i = 0; i < nodes.size();) {
        LayoutOutline::Node& n = nodes[i];
        if (!n.object->ActiveInHierarchy()) {
            for (size_t j = i; j < n.end; ++j) nodes[j].active = false;
            i = n.end;
            continue;
        }
        ++objects;
        const Transform* t = n.object->GetTransform();
        const bool inherited = i != 0 && outline.forced_[n.parent];
        const bool sync = i == 0 || inherited || !n.active || t->MovedAt() > since;
        for (uint32_t k = 0; k < n.parts; ++k) {
            const LayoutOutline::Part& p = outline.parts_[n.firstPart + k];
            if (p.component->IsDestroying()) continue;
            if (p.kind == static_cast<uint8_t>(Kind::Rect)) {
                if (sync) static_cast<RectTransform*>(p.component)->Sync();
            } else if (p.kind == static_cast<uint8_t>(Kind::Graphic)) {
                auto* gr = static_cast<Graphic*>(p.component);
                if (graphics && gr->Enabled()) graphics->push_back(gr);
            }
        }
        // Read after its own sync: a root driven to a new size is placed by that sync.
        outline.forced_[i] = inherited || !n.active || t->PlacedAt() > since;
        n.active = true;
        ++i;
    }
    outline.at_ = period;
    return objects;
}

size_t LayoutRebuilder::Rebuild(const GameObject* root, std::vector<Graphic*>* graphics,
                                std::vector<Component*>* watched) {
    if (!root) return 0;
    size_t objects = 0;
    std::vector<RectTransform*> rects;
    std::vector<Component*> controllers;     // fitters and groups, parents first, fitter before group
    std::vector<const GameObject*> grouped;  // objects with a group or fitter, in walk order
    // One look at each component, over every UI object of the canvas when something changed.
    root->VisitSubtree(false, [&](const GameObject* g) {
        ++objects;
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
        bool controlled = false;  // a group or fitter here, enabled or not
        size_t sizedFrom = watched ? watched->size() : 0;
        for (auto& c : g->Components()) {
            Component* comp = c.get();
            if (comp == g->GetTransform() || comp->IsDestroying()) continue;
            switch (KindOf(comp)) {
                case Kind::Rect:
                    rects.push_back(static_cast<RectTransform*>(comp));
                    break;
                case Kind::Graphic: {
                    auto* gr = static_cast<Graphic*>(comp);
                    if (graphics && gr->Enabled()) graphics->push_back(gr);
                    if (watched) watched->push_back(gr);
                    break;
                }
                case Kind::Group: {
                    auto* lg = static_cast<LayoutGroup*>(comp);
                    if (!group && lg->Enabled()) group = lg;
                    controlled = true;
                    if (watched) watched->push_back(lg);
                    break;
                }
                case Kind::Fitter: {
                    auto* f = static_cast<ContentSizeFitter*>(comp);
                    if (!fitter && f->Enabled()) fitter = f;
                    controlled = true;
                    if (watched) watched->push_back(f);
                    break;
                }
                case Kind::Element:
                    if (watched) watched->push_back(static_cast<LayoutElement*>(comp));
                    break;
                case Kind::Canvas:
                case Kind::Other:
                    break;
            }
        }
        if (watched) {
            // Sizes matter only where a group or fitter reads them: on a group's children and on
            // an object with a group or fitter of its own.
            const GameObject* parent = g->Parent();
            bool read = controlled ||
                        (parent && std::find(grouped.rbegin(), grouped.rend(), parent) != grouped.rend());
            if (!read) {
                auto from = watched->begin() + static_cast<std::ptrdiff_t>(sizedFrom);
                watched->erase(std::remove_if(from, watched->end(),
                                              [](Component* c) { return KindOf(c) == Kind::Graphic; }),
                               watched->end());
            }
            if (controlled) grouped.push_back(g);
        }
        if (fitter) controllers.push_back(fitter);
        if (group) controllers.push_back(group);
        return true;
    });
    // Parents before children, widths before heights: a height may depend on a width.
    for (int axis = 0; axis < 2; ++axis)
        for (Component* c : controllers) {
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c))
                f->SetLayout(axis);
            else
                static_cast<LayoutGroup*>(c)->SetLayout(axis);
        }
    for (RectTransform* r : rects) r->Sync();
    return objects;
}

}  // namespace engine
