// Crosshair: four arms that spread with the weapon's current player states, hide while aiming
// down the sights, and a hit marker that flashes when a shot lands.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "fpframework/ui/UITypes.h"
#include "fpframework/weapons/IWeaponAnimatorCallbacks.h"

namespace engine {
class Image;
}

namespace Korvane::UI {

class Crosshair : public engine::Component {
public:
    // Scene settings.
    CrosshairComponents crosshairComponents;
    std::vector<CrosshairStates> crosshairStates;
    std::vector<engine::Ref<engine::Image>> hitEffect;
    float hitEffectSmooth = 0;
    bool hideOnZoom = false;

    // The weapon's animation interface, kept as its component and cast when used.
    IWeaponAnimatorCallbacks* WeaponAnimatorCallbacks() const;
    void SetWeaponAnimatorCallbacks(engine::Component* callbacks) { weaponAnimatorCallbacks = callbacks; }

    void SetVisible(bool visible);
    void HitEffect() { HitEffect(hitEffectSmooth); }
    void HitEffect(float smooth);
    engine::Routine StartProcessing(float value, float sec);
    engine::Routine HitEffectProcessing(float smooth);

    bool crosshairProcessingCoroutineisRunning = false;
    bool hitEffectProcessingCoroutineIsRunning = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SpreadWatcher();
    void Fade();

    engine::Ref<engine::Component> weaponAnimatorCallbacks;
    std::vector<PlayerState> wasPlayerStates;
    engine::RoutineHandle crosshairProcessing;
    engine::RoutineHandle hitEffectProcessing;
};

}  // namespace Korvane::UI
