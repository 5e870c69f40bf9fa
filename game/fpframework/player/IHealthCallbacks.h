// IHealthCallbacks: what everything that can be damaged offers; damage is dealt only through it.
#pragma once

namespace Korvane {

class IHealthCallbacks {
public:
    virtual ~IHealthCallbacks() = default;
    virtual int Health() const = 0;
    virtual void SetHealth(int value) = 0;
    virtual int MaxHealth() const = 0;
    virtual void SetMaxHealth(int value) = 0;
    virtual bool IsAlive() const = 0;
    virtual void TakeDamage(int amount) = 0;
};

}  // namespace Korvane
