/*
 * Watches the player's health every frame and, at death, starts a respawn routine while showing a
 * countdown. Two clocks run side by side from the same time setting: displayTime feeds the
 * message, and the routine's own wait decides when respawning becomes possible. The routine
 * restores health, from which Update learns that the player is alive; it then hides the panel and
 * rewinds the countdown.
 */
#include "fpframework/player/SpawnManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/utility/Extension.h"

namespace Korvane {
namespace {
// The number format "#": rounded half away from zero, nothing at all for zero.
std::string WholeOrNothing(float value) {
    // A value of 2.5 becomes "3" and 0.4 becomes empty text, so the countdown shows no number
    // below one half.
    long n = std::lround(value);
    return n == 0 ? std::string() : std::to_string(n);
}
}  // namespace

IHealthCallbacks* SpawnManager::Health() const { return dynamic_cast<IHealthCallbacks*>(health.Get()); }

void SpawnManager::Start() {
    if (engine::Transform* p = player.Get())
        for (engine::Component* c : p->GetGameObject()->GetComponents<engine::Component>())
            if (dynamic_cast<IHealthCallbacks*>(c)) {
                health = c;
                break;
            }
    audioSource = GetComponent<engine::AudioSource>();
    displayTime = time;
}

void SpawnManager::SetMessage(const std::string& text) {
    if (engine::Text* m = message.Get()) m->SetText(text);
}

void SpawnManager::Update() {
    IHealthCallbacks* h = Health();
    engine::GameObject* panelObject = panel.Get() ? panel->GetGameObject() : nullptr;
    if (h && !h->IsAlive()) {
        // Update comes here on every dead frame; the flag keeps it from starting another routine
        // each time.
        if (!isCalled) {
            Spawn(time);
            isCalled = true;
        }
        displayTime -= engine::Time::DeltaTime();
        if (autoSpawn)
            SetMessage("Respawn after: " + WholeOrNothing(std::max(displayTime, 0.f)));
        else if (displayTime >= 0)
            SetMessage("Respawn after: " + WholeOrNothing(displayTime));
        else
            SetMessage("Respawn after: Press the \"" + engine::KeyCodeName(spawnKey) + "\" Key");
        if (panelObject && !panelObject->ActiveSelf()) panelObject->SetActive(true);
    } else if (panelObject && panelObject->ActiveSelf()) {
        panelObject->SetActive(false);
        isCalled = false;
        displayTime = time;
    }
}

void SpawnManager::Spawn(float t) { StartRoutine(SpawnHandler(t)); }

engine::Routine SpawnManager::SpawnHandler(float t) {
    co_await engine::WaitSeconds(t);
    for (;;) {
        // The key is polled after the wait, so a press during the countdown is not counted.
        if (autoSpawn || engine::Input::GetKeyDown(spawnKey)) doSpawn = true;
        if (doSpawn) {
            // Nothing is awaited between restoring health and moving the player, so no frame
            // passes with a revived player at the old place.
            if (IHealthCallbacks* h = Health()) h->SetHealth(h->MaxHealth());
            glm::vec3 at = GetTransform()->Position();
            if (shape == SpawnShape::Circle)
                at = Utility::Extension::RandomPositionInCircle(at, radius);
            else if (shape == SpawnShape::Rectangle)
                at = Utility::Extension::RandomPositionInRectangle(at, lenght, weight);
            if (engine::Transform* p = player.Get()) {
                p->SetPosition(at);
                p->SetEulerAngles(rotation);
            }
            if (engine::AudioSource* a = audioSource.Get(); a && sound) a->PlayOneShot(sound);
            doSpawn = false;
            co_return;
        }
        // Yields between polls; without it the loop would spin inside one frame while waiting for
        // the key.
        co_await engine::NextFrame();
    }
}

}  // namespace Korvane
