// CombatFixture: an input manager with the combat buttons, a damage-counting target and a fixed
// weapon-state source, for the attack, bullet and melee tests.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"
#include "game/fpframework/FPWorld.h"

// Counts every TakeDamage call and its amount.
class CountingHealth : public engine::Component, public Korvane::IHealthCallbacks {
public:
    int health = 100, maxHealth = 100;
    std::vector<int> hits;
    int Health() const override { return health; }
    void SetHealth(int v) override { health = v; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int v) override { maxHealth = v; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int amount) override {
        hits.push_back(amount);
        health -= amount;
    }
};

// A weapon whose active states are whatever the test says.
class FixedStates : public engine::Component, public Korvane::IWeaponAnimatorCallbacks {
public:
    std::vector<Korvane::PlayerState> states;
    void PutAway() override {}
    float GetTakeTime() override { return 0; }
    float GetPutAwayTime() override { return 0; }
    std::vector<Korvane::PlayerState> ActiveState() override { return states; }
    std::vector<Korvane::PlayerState> FullActiveState() override { return states; }
};

class CombatFixture : public FPWorld {
protected:
    void SetUp() override {
        FPWorld::SetUp();
        MakeManager(
            {Config("Keys", {Button("Fire", engine::KeyCode::F), Button("Reload", engine::KeyCode::R),
                             Button("PickUp", engine::KeyCode::E), Button("Grab", engine::KeyCode::V)})},
            "Keys");
        engine::GameObject::Create("StandaloneController")->AddComponent<Korvane::StandaloneController>();
    }
    // A fresh engine for the next case of a table.
    void ResetWorld() {
        TearDown();
        SetUp();
    }
    // A box target with the counting health on its root, `at` its centre.
    CountingHealth* MakeTarget(const glm::vec3& at, const glm::vec3& size = {1, 1, 1}) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go->AddComponent<CountingHealth>();
    }
};
