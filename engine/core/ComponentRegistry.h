// ComponentRegistry<T>: a list of components of type T walked safely while handlers change the
// world. The world keeps one per type asked for (World::Registry<T>: every live T in creation
// order, for the render gather and services that need no other order); a service whose members
// join when enabled, in that order, owns one and calls Add and Remove.
#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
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
class TypeIndex;

template <class T>
class ComponentRegistry {
public:
    // Members as they stand, destroying and disabled ones included; walk without changing the world.
    const std::vector<T*>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }
    // OnEnable has run and OnDisable not since: what the walks visit.
    static bool Live(const T* t) { return World::EnableCalled(AsComponent(t)); }
    // T may be an interface that components also derive from (a listener).
    static const Component* AsComponent(const T* t) {
        if constexpr (std::is_base_of_v<Component, T>)
            return t;
        else
            return dynamic_cast<const Component*>(t);
    }

    // Calls f(T&) on each member enabled when the walk begins (OnEnable run, OnDisable not since),
    // over handles, so f may add, enable or destroy components meanwhile: a
    // member freed during the walk is skipped, one enabled during it waits for the next walk.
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

    // Members in the order they joined; joining twice is a no-op.
    void Add(T* t) {
        if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
    }
    void Remove(T* t) { std::erase(items_, t); }

private:
    friend class TypeIndex<T>;
    template <class F>
    static void Run(std::vector<Ref<T>>& refs, F& f) {
        for (auto& r : refs)
            if (T* t = r.Get()) f(*t);
    }

    std::vector<T*> items_;
    std::vector<Ref<T>> snapshot_;  // reused so a frame's walk allocates nothing
    bool walking_ = false;
};

// The world's registry of one type: fed every component as it is added, in creation order.
template <class T>
class TypeIndex final : public ComponentIndex {
public:
    ComponentRegistry<T> registry;

    void Offer(Component* c) override {
        if (T* t = ComponentCast<T>(c)) registry.items_.push_back(t);
    }
    void Forget(Component* c) override {
        T* t = ComponentCast<T>(c);
        if (!t) return;
        // Creation order is list order, so the member sits where its list index says.
        auto& items = registry.items_;
        auto it = std::lower_bound(items.begin(), items.end(), World::ListIndexOf(c), [](T* m, size_t index) {
            return World::ListIndexOf(ComponentRegistry<T>::AsComponent(m)) < index;
        });
        if (it != items.end() && *it == t) items.erase(it);
    }
};

template <class T>
ComponentRegistry<T>& World::Registry() {
    const size_t slot = TypeSlot<T>();
    if (slot < indexSlots_.size() && indexSlots_[slot])
        return static_cast<TypeIndex<T>&>(*indexSlots_[slot]).registry;
    auto index = std::make_unique<TypeIndex<T>>();
    for (Component* c : components_)
        if (c) index->Offer(c);
    return static_cast<TypeIndex<T>&>(AddIndex(std::type_index(typeid(T)), slot, std::move(index))).registry;
}

}  // namespace engine
