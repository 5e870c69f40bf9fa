// PlayerHealth: the first-person player's life: damage that shakes the camera, fall damage by
// height bands, timed regeneration, and death (movement locked, kill camera, a death event).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/routine/Routine.h"
#include "fpframework/input/Signal.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/player/KillCam.h"

namespace Korvane {

class FPController;

// One band of fall heights, both bounds exclusive: with 3 and 6, a fall of 4 costs the band's
// damage, while falls of exactly 3 or 6 do not.
struct FallDamage {
    float minHeight = 0;
    float maxHeight = 0;
    int damage = 0;
};

// The time field is the undisturbed wait before the first addition, and interval is the gap
// between additions. With time 3, interval 1 and value 5, health 80 becomes 85 after 3 s and 90
// one second later.
struct RegenirationSettings {
    float interval = 0;
    int value = 0;
    float time = 0;
};

class PlayerHealth : public engine::Component, public IHealthCallbacks {
public:
    int health = 0;
    int maxHealth = 0;
    int startHealth = 0;
    // The qualified name is needed because the member function FallDamage hides the struct inside
    // this class.
    std::vector<Korvane::FallDamage> fallDamages;
    Signal<> onDeadEvent;
    KillCam killCam;
    bool useRegeniration = false;
    RegenirationSettings regenerationSettings;

    int Health() const override { return health; }
    // Bypasses the shake and the regeneration restart of TakeDamage; a positive value on a dead
    // player brings them back at the next Update.
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int amount) override;
    // Converted to float before dividing, since integer division would turn 50 of 200 into 0
    // instead of 25. maxHealth must not be zero.
    float HealthPercent() const { return float(health) / float(maxHealth) * 100.f; }

    FPController* Controller() const { return controller.Get(); }
    engine::CharacterController* CharacterController() const { return characterController.Get(); }
    float LastHeightPosition() const { return lastHeightPosition; }
    bool RegenerationRunning() const { return regenerationCoroutineIsRunning; }

    virtual void HealthHandler();
    virtual void OnDead();
    virtual void FallDamage(bool isGrounded);
    void HealthRegeneration();
    engine::Routine Regenerate(RegenirationSettings settings);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<FPController> controller;
    engine::Ref<engine::CharacterController> characterController;
    engine::RoutineHandle regenerationCoroutine;
    bool regenerationCoroutineIsRunning = false;
    // The height from which a fall is measured; it rises with the player in the air.
    float lastHeightPosition = 0;
    bool isStarting = false;
    bool deathRaised = false;
};

}  // namespace Korvane
