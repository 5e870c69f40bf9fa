// PoolManager<TKey, TValue>: pooled objects filed twice, by group key and by exact run-time type.
// The bound counts groups, not objects. An optional liveness test (given a token taken when the
// object was pushed) lets the pool drop objects destroyed meanwhile instead of handing them out;
// a filed object is never touched before that test.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace Korvane::Utility {

template <class TKey, class TValue>
class PoolManager {
public:
    template <class T>
    using Compare = std::function<bool(T*)>;
    using Token = std::function<uint64_t(TValue*)>;
    using Alive = std::function<bool(uint64_t token)>;

    explicit PoolManager(int maxInstance, Token token = nullptr, Alive alive = nullptr)
        : maxInstances(maxInstance), token_(std::move(token)), alive_(std::move(alive)) {}

    int MaxInstances() const { return maxInstances; }
    void SetMaxInstances(int value) { maxInstances = value; }
    int InctanceCount() const { return static_cast<int>(objects.size()); }
    int CacheCount() const { return static_cast<int>(cache.size()); }
    bool CanPush() const { return InctanceCount() + 1 < MaxInstances(); }

    // Always false, as the pools it stands for answer; the callers ignore it.
    bool Push(const TKey& groupKey, TValue* value) {
        if (!CanPush()) {
            value->FailedPush();
            return false;
        }
        value->OnPush();
        Entry e{value, groupKey, std::type_index(typeid(*value)), token_ ? token_(value) : 0};
        objects[groupKey].push_back(e);
        cache[e.type].push_back(e);
        return false;
    }

    template <class T>
    T* Pop(const TKey& groupKey) {
        DropDead();
        auto g = objects.find(groupKey);
        if (g == objects.end()) return nullptr;
        for (size_t i = 0; i < g->second.size(); ++i) {
            Entry e = g->second[i];
            T* t = dynamic_cast<T*>(e.value);
            if (!t) continue;
            g->second.erase(g->second.begin() + static_cast<std::ptrdiff_t>(i));
            if (g->second.empty()) objects.erase(g);
            RemoveFromCache(e);
            e.value->Create();
            return t;
        }
        return nullptr;
    }

    template <class T>
    T* Pop() {
        return Pop<T>(Compare<T>([](T*) { return true; }));
    }

    template <class T>
    T* Pop(const Compare<T>& comparer) {
        DropDead();
        auto c = cache.find(std::type_index(typeid(T)));
        if (c == cache.end()) return nullptr;
        for (const Entry& e : c->second) {
            auto g = objects.find(e.group);
            if (g == objects.end()) continue;  // its group was cleared
            T* t = static_cast<T*>(e.value);
            if (!comparer(t)) continue;
            Entry taken = e;
            std::erase_if(g->second, [&](const Entry& x) { return x.value == taken.value; });  // group stays
            RemoveFromCache(taken);
            taken.value->Create();
            return t;
        }
        return nullptr;
    }

    bool Contains(const TKey& groupKey) const { return objects.count(groupKey) != 0; }
    // Forgets every group; what stays in the type lists is skipped by the pops.
    void Clear() { objects.clear(); }

private:
    struct Entry {
        TValue* value;
        TKey group;
        std::type_index type;
        uint64_t token;
    };

    void RemoveFromCache(const Entry& e) {
        auto c = cache.find(e.type);
        if (c == cache.end()) return;
        std::erase_if(c->second, [&](const Entry& x) { return x.value == e.value; });
        if (c->second.empty()) cache.erase(c);
    }
    void DropDead() {
        if (!alive_) return;
        auto dead = [this](const Entry& e) { return !alive_(e.token); };
        for (auto& [key, list] : objects) std::erase_if(list, dead);
        for (auto it = cache.begin(); it != cache.end();) {
            std::erase_if(it->second, dead);
            it = it->second.empty() ? cache.erase(it) : std::next(it);
        }
    }

    int maxInstances;
    std::map<TKey, std::vector<Entry>> objects;
    std::map<std::type_index, std::vector<Entry>> cache;
    Token token_;
    Alive alive_;
};

}  // namespace Korvane::Utility
