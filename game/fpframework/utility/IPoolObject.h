// IPoolObject: what a pool holds: a group key and the calls made when it leaves the pool, when the
// pool takes it in and when the pool refuses it.
#pragma once

namespace Korvane::Utility {

template <class TKey>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual TKey Group() const = 0;
    virtual void Create() = 0;
    virtual void OnPush() = 0;
    virtual void FailedPush() = 0;
};

}  // namespace Korvane::Utility
