// CallBack<Args...>: a handler of the event bus, a method bound to its target (or a free
// function), returning nothing. Two handlers are equal when they bind the same method to the
// same target, which is what lets a listener remove exactly what it subscribed.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "foundation/TypeNames.h"

namespace callback_detail {
// Readable argument type names for the bus's error messages.
template <class T>
std::string ArgName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else
        return DemangledTypeName(typeid(T));
}
}  // namespace callback_detail

template <class... Args>
class CallBack {
public:
    CallBack() = default;

    // A method of `target` (or of one of its bases). Parameters may be taken by const reference.
    template <class T, class M, class... P>
    requires(std::is_base_of_v<M, T> && sizeof...(P) == sizeof...(Args))
        CallBack(T* target, void (M::*method)(P...)) {
        Bind(target, method);
        fn_ = [target, method](Args... args) { (static_cast<M*>(target)->*method)(args...); };
    }
    template <class T, class M, class... P>
    requires(std::is_base_of_v<M, T> && sizeof...(P) == sizeof...(Args))
        CallBack(const T* target, void (M::*method)(P...) const) {
        Bind(target, method);
        fn_ = [target, method](Args... args) { (static_cast<const M*>(target)->*method)(args...); };
    }
    // A free or static function.
    CallBack(void (*fn)(Args...)) {
        if (!fn) return;
        Bind(static_cast<const void*>(nullptr), fn);
        fn_ = fn;
    }

    // Any other callable (a lambda). It has no target to compare, so it equals only its own
    // copies: keep the CallBack to remove it later.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, void (*)(Args...)> &&
             !std::is_same_v<std::remove_cvref_t<F>, CallBack>) explicit CallBack(F f)
        : fn_(std::move(f)) {
        static std::uint64_t serial = 0;
        const std::uint64_t id = ++serial;
        methodType_ = &typeid(F);
        std::memcpy(method_.data(), &id, sizeof id);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const CallBack& o) const {
        if (static_cast<bool>(fn_) != static_cast<bool>(o.fn_)) return false;
        if (!fn_) return true;
        return target_ == o.target_ && *methodType_ == *o.methodType_ && method_ == o.method_;
    }

    // A handler bound to a scene object or component that has been destroyed is not called:
    // its target's memory is gone.
    bool TargetAlive() const { return !tracked_ || engine::Object::Lookup(objId_, objGen_) != nullptr; }

    void operator()(Args... args) const {
        if (fn_ && TargetAlive()) fn_(args...);
    }

    static std::string TypeName() {
        std::string name = "CallBack";
        if constexpr (sizeof...(Args) > 0) {
            name += "<";
            bool first = true;
            ((name += (first ? "" : ","), name += callback_detail::ArgName<Args>(), first = false), ...);
            name += ">";
        }
        return name;
    }

private:
    template <class T, class Method>
    void Bind(T* target, Method method) {
        static_assert(sizeof(Method) <= sizeof(method_), "method pointer too large");
        target_ = static_cast<const void*>(target);
        methodType_ = &typeid(Method);
        std::memcpy(method_.data(), &method, sizeof(Method));
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
            tracked_ = true;
            objId_ = target->InstanceId();
            objGen_ = target->Generation();
        }
    }

    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    bool tracked_ = false;
    uint32_t objId_ = 0, objGen_ = 0;
};

template <class T, class M, class... P>
CallBack(T*, void (M::*)(P...)) -> CallBack<std::remove_cvref_t<P>...>;
template <class T, class M, class... P>
CallBack(const T*, void (M::*)(P...) const) -> CallBack<std::remove_cvref_t<P>...>;
template <class... P>
CallBack(void (*)(P...)) -> CallBack<P...>;
