/*
 * Pushes game values into the HUD widgets. Health and ammunition are compared with the last values
 * seen, so an unchanged number costs no text rebuild; weapon and message calls write every time.
 */
#include "fpframework/ui/HUDManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace Korvane::UI {

void HUDManager::HealthProcessing(int health, int maxHealth) {
    if (health == lastHealth) return;
    if (engine::Text* t = components.healthPoint.Get()) t->SetText(std::to_string(health));
    if (engine::Scrollbar* bar = components.healthScrollbar.Get()) {
        // Dividing as floats keeps the fraction: 30 of 120 gives 0.25. A zero maximum gives an
        // empty bar instead of a division by zero, and the clamp holds health above the maximum at
        // 1.
        float size = maxHealth == 0 ? 0.f : static_cast<float>(health) / static_cast<float>(maxHealth);
        bar->SetSize(std::clamp(size, 0.f, 1.f));
    }
    lastHealth = health;
}

void HUDManager::AmmoProcessing(int bulletCount, int clipCount) {
    if (engine::Text* t = components.bulletCount.Get(); t && bulletCount != lastBulletCount) {
        t->SetText(std::to_string(bulletCount));
        // Remembered only after it was written, so a count that found no text is tried again on
        // the next call.
        lastBulletCount = bulletCount;
    }
    if (engine::Text* t = components.clipCount.Get(); t && clipCount != lastClipCount) {
        t->SetText(std::to_string(clipCount));
        lastClipCount = clipCount;
    }
}

void HUDManager::WeaponProcessing(const std::string& name, std::shared_ptr<engine::Sprite> weaponSprite) {
    if (engine::Text* t = components.weaponName.Get())
        t->SetText(!name.empty()
                       ? name
                       : "UnNamed Weapon: " + std::to_string(engine::Random::RangeExclusive(0, 99)));
    // A null sprite leaves the previous weapon's picture in place.
    if (engine::Image* image = components.weaponImage.Get(); image && weaponSprite)
        image->SetSprite(std::move(weaponSprite));
}

void HUDManager::DisplayHUD(bool display) {
    if (engine::GameObject* w = components.hudWindow.Get()) w->SetActive(display);
}

void HUDManager::DisplayMessage(const std::string& message) {
    engine::GameObject* w = components.runtimeMessage.messageWindow.Get();
    if (!w) return;
    // The text goes in before the window shows, so the former message never appears.
    if (engine::Text* t = components.runtimeMessage.message.Get()) t->SetText(message);
    w->SetActive(true);
}

void HUDManager::HideMessage() {
    engine::GameObject* w = components.runtimeMessage.messageWindow.Get();
    if (!w) return;
    if (engine::Text* t = components.runtimeMessage.message.Get()) t->SetText("");
    w->SetActive(false);
}

}  // namespace Korvane::UI
