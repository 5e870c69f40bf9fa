#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Walks the enabled groups from `go` upwards until one ignores its parents.
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->Parent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->Enabled() || group->IsDestroying()) continue;
            if (!f(*group)) return;
            stop |= group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.f;
    ForGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
