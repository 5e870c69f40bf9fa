// Singleton<T>: base of a manager that is a plain object, made on first access through T's
// non-public parameterless constructor. T befriends Singleton<T> so that the base can reach it;
// a T whose parameterless constructor is public, or that has none, makes Instance() throw.
#pragma once
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "foundation/TypeNames.h"

template <class T>
class Singleton {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(lockItem);
        if (!instance) {
            if constexpr (HasHiddenParameterlessConstructor()) {
                instance.reset(new T());  // make_unique cannot reach a private constructor
            } else {
                throw std::runtime_error(ClassName(typeid(T)) + "必须含有私有无参构造函数");
            }
        }
        return instance.get();
    }

private:
    // Asked from inside the base, so a private constructor counts when T befriends the base.
    static constexpr bool HasHiddenParameterlessConstructor() {
        return !std::is_default_constructible_v<T> && requires { new T(); };
    }

    static inline std::recursive_mutex lockItem;
    static inline std::unique_ptr<T> instance;
};
