// Ref<T>: a handle to a scene object or component that reads as absent once it is destroyed.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            id_ = static_cast<const Object*>(p)->InstanceId();
            gen_ = static_cast<const Object*>(p)->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        Object* o = Object::Lookup(id_, gen_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Needs no complete T, so a handle can be tested where its type is only declared.
    explicit operator bool() const { return Object::Lookup(id_, gen_) != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_ && gen_ == o.gen_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { id_ = gen_ = 0; }
    uint32_t Id() const { return id_; }

private:
    uint32_t id_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
