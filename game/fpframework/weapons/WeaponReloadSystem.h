// WeaponReloadSystem: a weapon's ammunition, the magazine and the reserve; the reload button waits
// a reload time, then moves reserve bullets into the magazine. The counts go to the HUD each frame.
#pragma once
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Korvane {

enum class ReloadType { Default = 0, Sequential = 1 };

class WeaponReloadSystem : public engine::Component {
public:
    ReloadType reloadType = ReloadType::Default;
    int bulletCount = 0;
    int clipCount = 0;
    int maxBulletCount = 0;
    int maxClipCount = 0;
    float reloadTime = 0;
    float emptyReloadTime = 0;
    float startTime = 0;
    float iterationTime = 0;
    bool isReloading = false;

    ReloadType W_ReloadType() const { return reloadType; }
    int BulletCount() const { return bulletCount; }
    // Writes cap from above only.
    void SetBulletCount(int v) { bulletCount = std::min(v, maxBulletCount); }
    int ClipCount() const { return clipCount; }
    void SetClipCount(int v) { clipCount = std::min(v, maxClipCount); }
    int MaxBulletCount() const { return maxBulletCount; }
    int MaxClipCount() const { return maxClipCount; }
    bool IsReloading() const { return isReloading; }
    bool BulletsIsEmpty() const { return bulletCount <= 0; }
    bool ClipsIsEmpty() const { return clipCount <= 0; }

    virtual void ReCalculateAmmo();
    virtual void DefaultReload();
    virtual void SequentialReload();
    virtual float CalculateMaxTime(int bulletCount, int maxBulletCount, float startTime, float iterationTime);
    virtual void AmmoUIUpdate();

protected:
    void Update() override;

private:
    engine::Routine Reload(float time);
};

}  // namespace Korvane
