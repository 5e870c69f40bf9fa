#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root) return;
    std::vector<RectTransform*> rects;
    root->GetGameObject()->VisitSubtree(false, [&](const GameObject* g) {
        if (auto* r = g->GetComponent<RectTransform>()) rects.push_back(r);
        return true;
    });
    // Parents before children, widths before heights: a height may depend on a width.
    for (int axis = 0; axis < 2; ++axis)
        for (RectTransform* r : rects) {
            GameObject* go = r->GetGameObject();
            if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->SetLayout(axis);
            if (auto* g = go->GetComponent<LayoutGroup>(); g && g->Enabled()) g->SetLayout(axis);
        }
    for (RectTransform* r : rects) r->Sync();
}

}  // namespace engine
