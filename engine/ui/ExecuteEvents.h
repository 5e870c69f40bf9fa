// ExecuteEvents: delivers an event to the handlers of one object, or to the nearest object up
// the hierarchy that has a handler of that kind.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls `f` on every active, enabled handler of kind H on `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go) return false;
        std::vector<Ref<Component>> list;
        for (auto& c : go->Components())
            if (dynamic_cast<H*>(c.get())) list.push_back(c.get());
        bool any = false;
        for (auto& ref : list) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            f(*dynamic_cast<H*>(c));
            any = true;
        }
        return any;
    }
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (auto& c : go->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }
    // `go` or its nearest ancestor with an H handler.
    template <class H>
    static GameObject* HandlerFor(GameObject* go) {
        for (GameObject* g = go; g; g = g->Parent())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = HandlerFor<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
};

}  // namespace engine
