#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// The groups above `go` stay the same while neither the hierarchy nor the set of groups changes:
// remember each object's list (widgets ask once a frame each).
struct Chain {
    uint32_t gen = 0;
    uint64_t version = 0, groups = 0;
    std::vector<Ref<CanvasGroup>> list;
};
// Entries of objects long gone are dropped all at once when the table grows this large.
constexpr size_t kMaxChains = 8192;

const std::vector<Ref<CanvasGroup>>& GroupsOf(const GameObject* go) {
    static std::unordered_map<uint32_t, Chain> cache;
    if (cache.size() > kMaxChains) cache.clear();
    Chain& c = cache[go->InstanceId()];
    uint64_t version = go->GetTransform()->Version();
    if (c.gen != go->Generation() || c.version != version || c.groups != CanvasGroup::Generation() ||
        c.version == 0) {
        c.gen = go->Generation();
        c.version = version;
        c.groups = CanvasGroup::Generation();
        c.list.clear();
        CanvasGroup::Collect(go, c.list);
    }
    return c.list;
}

// Walks the enabled groups from `go` upwards until one ignores its parents.
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    if (!go) return;
    for (const Ref<CanvasGroup>& ref : GroupsOf(go)) {
        CanvasGroup* group = ref.Get();
        if (!group || !group->Enabled() || group->IsDestroying()) continue;
        if (!f(*group) || group->ignoreParentGroups) return;
    }
}
}  // namespace

void CanvasGroup::Collect(const GameObject* go, std::vector<Ref<CanvasGroup>>& out) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) out.push_back(group);
}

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
