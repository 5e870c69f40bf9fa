// ComponentRegistry<T>: every live component of type T (or derived from it) in creation order,
// kept by the world as components are added and freed. Services and the render gather walk these
// instead of testing every component's type each frame.
#pragma once
#include <algorithm>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// What the world calls on every registry, whatever its type.
class ComponentIndex {
public:
    virtual ~ComponentIndex() = default;
    virtual void Offer(Component* c) = 0;   // just added, last in creation order
    virtual void Forget(Component* c) = 0;  // about to be freed
};

template <class T>
class ComponentRegistry final : public ComponentIndex {
public:
    // Members as they stand, destroying and disabled ones included; walk without changing the world.
    const std::vector<T*>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }
    // OnEnable has run, OnDisable not since, and not being destroyed: what the walks visit.
    static bool Live(const Component* c) { return !c->IsDestroying() && World::EnableCalled(c); }

    // Calls f(T&) on each member whose OnEnable has run (and OnDisable not since), over a snapshot
    // taken by handle, so f may add, enable or destroy components meanwhile; members enabled during
    // the walk wait for the next one.
    template <class F>
    void ForEachEnabled(F&& f) {
        snapshot_.clear();
        for (T* t : items_)
            if (Live(t)) snapshot_.emplace_back(t);
        if (walking_) {
            // A walk from inside a walk (a handler stepping the service): its own copy.
            std::vector<Ref<T>> local(std::move(snapshot_));
            snapshot_.clear();
            Run(local, f);
            return;
        }
        walking_ = true;
        Run(snapshot_, f);
        walking_ = false;
    }

    void Offer(Component* c) override {
        if (T* t = dynamic_cast<T*>(c)) items_.push_back(t);
    }
    void Forget(Component* c) override {
        T* t = dynamic_cast<T*>(c);
        if (!t) return;
        // Creation order is list order, so the member sits where its list index says.
        auto it = std::lower_bound(items_.begin(), items_.end(), ListIndexOf(c),
                                   [](T* m, size_t index) { return ListIndexOf(m) < index; });
        if (it != items_.end() && *it == t)
            items_.erase(it);
        else
            std::erase(items_, t);
    }

private:
    static size_t ListIndexOf(const Component* c) { return World::ListIndexOf(c); }
    template <class F>
    static void Run(std::vector<Ref<T>>& refs, F& f) {
        for (auto& r : refs)
            if (T* t = r.Get())
                if (Live(t)) f(*t);
    }

    std::vector<T*> items_;
    std::vector<Ref<T>> snapshot_;  // reused so a frame's walk allocates nothing
    bool walking_ = false;
};

template <class T>
ComponentRegistry<T>& World::Registry() {
    std::type_index key(typeid(T));
    auto it = indexes_.find(key);
    if (it != indexes_.end()) return static_cast<ComponentRegistry<T>&>(*it->second);
    auto reg = std::make_unique<ComponentRegistry<T>>();
    for (Component* c : components_)
        if (c) reg->Offer(c);
    return static_cast<ComponentRegistry<T>&>(AddIndex(key, std::move(reg)));
}

}  // namespace engine
