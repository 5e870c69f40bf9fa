// AIHealth: a soldier's health; damage subtracts without a floor, alive while above 0.
#pragma once
#include "engine/core/Component.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane::AI {

class AIHealth : public engine::Component, public IHealthCallbacks {
public:
    int health = 0;
    int maxHealth = 0;
    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int amount) override { health -= amount; }
};

}  // namespace Korvane::AI
