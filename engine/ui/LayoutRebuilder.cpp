#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Rebuild(RectTransform* root, std::vector<Graphic*>* graphics) {
    if (!root) return;
    std::vector<RectTransform*> rects;
    std::vector<Component*> controllers;  // fitters and groups, parents first, fitter before group
    // One look at each component: this runs twice a frame over every UI object.
    root->GetGameObject()->VisitSubtree(false, [&](const GameObject* g) {
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
        for (auto& c : g->Components()) {
            Component* comp = c.get();
            if (comp == g->GetTransform() || comp->IsDestroying()) continue;
            if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                rects.push_back(r);
            } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
                if (graphics && gr->Enabled()) graphics->push_back(gr);
            } else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) {
                if (!group && lg->Enabled()) group = lg;
            } else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) {
                if (!fitter && f->Enabled()) fitter = f;
            }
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
}

}  // namespace engine
