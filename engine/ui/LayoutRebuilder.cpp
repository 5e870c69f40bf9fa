#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// What the layout makes of a component. It follows from the component's type alone, so the casts
// run once per type rather than for every component at every pass.
enum class Kind : uint8_t { Rect, Graphic, Group, Fitter, Element, Other };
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
                                                         : Kind::Other;
    kinds.emplace(type, k);
    slot = {type, k};
    return k;
}
}  // namespace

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
