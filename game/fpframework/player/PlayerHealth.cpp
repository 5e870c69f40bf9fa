/*
 * Runs the player's life from a per-frame Update: death or revival is handled first, then the HUD
 * is fed, and falls are measured while health is above zero. TakeDamage and SetHealth just change
 * the number; the next Update notices that it has crossed zero and switches the dead view on or
 * off. Regeneration runs beside this as a routine that detects outside changes by comparing health
 * with the value it last saw.
 */
#include "fpframework/player/PlayerHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/player/FPController.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/HUDManager.h"

namespace Korvane {

void PlayerHealth::Awake() {
    controller = GetComponent<FPController>();
    characterController = GetComponent<engine::CharacterController>();
    health = startHealth;
}

void PlayerHealth::Start() {
    engine::Transform* camera = nullptr;
    if (FPController* c = controller.Get())
        if (engine::Camera* cam = c->Camera()) camera = cam->GetTransform();
    killCam.Init(camera, characterController.Get());
}

void PlayerHealth::Update() {
    HealthHandler();
    if (auto* ui = UI::GameUIManager::Instance())
        if (auto hud = ui->_HUDManager()) hud->HealthProcessing(health, maxHealth);
    if (health > 0) {
        engine::CharacterController* cc = characterController.Get();
        FallDamage(cc && cc->IsGrounded());
    }
}

void PlayerHealth::HealthHandler() {
    if (health <= 0) {
        // The death is announced once; the dead view and the lock are kept up every frame.
        if (!deathRaised) {
            deathRaised = true;
            OnDead();
        }
        if (FPController* c = controller.Get()) c->lockMovement = true;
        killCam.Play();
        // Remembers that the dead view is up, so the first frame with positive health undoes it
        // once.
        isStarting = true;
    } else if (isStarting) {
        killCam.Reset();
        if (FPController* c = controller.Get()) c->lockMovement = false;
        isStarting = false;
        deathRaised = false;
        // Alive again, possibly somewhere else: falls are measured from here.
        lastHeightPosition = GetTransform()->Position().y;
    }
}

void PlayerHealth::OnDead() { onDeadEvent.Raise(); }

void PlayerHealth::FallDamage(bool isGrounded) {
    float y = GetTransform()->Position().y;
    // Climbing is not falling: a ladder keeps the measure at the current height.
    if (FPController* c = controller.Get(); c && c->FPClimb().OnLadder()) {
        lastHeightPosition = y;
        return;
    }
    if (!isGrounded) {
        if (y > lastHeightPosition) lastHeightPosition = y;
        return;
    }
    if (lastHeightPosition > y) {
        float fall = lastHeightPosition - y;
        // The fall was computed before the loop, so moving the mark inside it does not affect
        // later bands, and overlapping bands each deal their damage. Bounds are exclusive: from a
        // peak of 10 to a landing at 4 the fall is 6, which matches a band of 5 to 8 but not one
        // of 6 to 8.
        for (const Korvane::FallDamage& band : fallDamages)
            if (fall > band.minHeight && fall < band.maxHeight) {
                TakeDamage(band.damage);
                lastHeightPosition = y;
            }
    }
}

void PlayerHealth::TakeDamage(int amount) {
    health -= amount;
    if (ShakeCamera* shake = ShakeCamera::Instance()) shake->AddShakeEvent(ShakeCamera::HitShakeProperties());
    HealthRegeneration();
}

void PlayerHealth::HealthRegeneration() {
    if (!useRegeniration) return;
    // The old routine is stopped first; two at once would each take the other's additions for
    // outside changes.
    if (regenerationCoroutineIsRunning) StopRoutine(regenerationCoroutine);
    regenerationCoroutine = StartRoutine(Regenerate(regenerationSettings));
}

// The settings are a copy held by the routine, so edits to regenerationSettings take effect at the
// next start.
engine::Routine PlayerHealth::Regenerate(RegenirationSettings settings) {
    regenerationCoroutineIsRunning = true;
    for (;;) {
        // Waiting: no change of health for `time` seconds.
        int lastHealth = health;
        co_await engine::WaitSeconds(settings.time);
        if (health != lastHealth) continue;
        // Regenerating, until a change other than our own or the ceiling.
        for (;;) {
            health += settings.value;
            // Recorded after our own addition, so a difference on waking means something else
            // changed health, and the long wait starts over.
            lastHealth = health;
            co_await engine::WaitSeconds(settings.interval);
            if (health >= maxHealth) {
                health = maxHealth;
                regenerationCoroutineIsRunning = false;
                co_return;
            }
            if (health != lastHealth) break;
        }
    }
}

}  // namespace Korvane
