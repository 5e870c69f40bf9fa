// Clone: copies of plain data objects. The battle copies a shared table row before changing it,
// so the row itself stays untouched. A copy takes every public member by the copy constructor.
#pragma once
#include <memory>

class Clone {
public:
    // A new object with the source's values; none for none. Rows are held by their own type, so
    // the copy is of that type.
    template <class T>
    static std::shared_ptr<T> DeepCopyNew(const std::shared_ptr<T>& source) {
        return source ? std::make_shared<T>(*source) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> DeepCopyNew(const T& source) {
        return std::make_shared<T>(source);
    }
};
