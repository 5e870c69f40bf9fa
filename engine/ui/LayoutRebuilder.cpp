#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root) return;
    root->GetGameObject()->VisitSubtree(false, [](const GameObject* g) {
        if (auto* r = g->GetComponent<RectTransform>()) r->Sync();
        return true;
    });
}

}  // namespace engine
