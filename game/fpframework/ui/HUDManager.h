// HUDManager: writes health, ammunition, weapon name and picture and a runtime message into the
// HUD widgets; every operation skips a widget that is not set.
#pragma once
#include <memory>
#include <string>

#include "fpframework/ui/UITypes.h"

namespace engine {
class Sprite;
}

namespace Korvane::UI {

// The HUD as its callers see it, so they can drive it without knowing which widgets stand behind
// it.
class IHUDCallbacks {
public:
    virtual ~IHUDCallbacks() = default;
    virtual void HealthProcessing(int health, int maxHealth) = 0;
    virtual void WeaponProcessing(const std::string& name, std::shared_ptr<engine::Sprite> weaponSprite) = 0;
    virtual void AmmoProcessing(int bulletCount, int clipCount) = 0;
    virtual void DisplayHUD(bool display) = 0;
    virtual void DisplayMessage(const std::string& message) = 0;
    virtual void HideMessage() = 0;
    virtual HUDComponents GetHUDComponents() = 0;
};

// Works on its own copy of the widget handles and keeps the last numbers beside them, which lets
// callers report health and ammunition as often as they like.
class HUDManager : public IHUDCallbacks {
public:
    explicit HUDManager(HUDComponents components) : components(std::move(components)) {}

    void HealthProcessing(int health, int maxHealth) override;
    void WeaponProcessing(const std::string& name, std::shared_ptr<engine::Sprite> weaponSprite) override;
    void AmmoProcessing(int bulletCount, int clipCount) override;
    void DisplayHUD(bool display) override;
    void DisplayMessage(const std::string& message) override;
    void HideMessage() override;
    // Returns a copy: changing a handle in the result does not change what this manager writes to.
    HUDComponents GetHUDComponents() override { return components; }

private:
    HUDComponents components;
    // The last reported values, compared on each call to skip needless widget writes.
    int lastHealth = 0;
    int lastBulletCount = 0;
    int lastClipCount = 0;
};

}  // namespace Korvane::UI
