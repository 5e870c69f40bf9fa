/*
 * Runs a weapon's reload as a timed routine and reports the ammunition to the HUD. A press of the
 * reload button picks a waiting time by reload type and starts the routine; the counts stay as
 * they are until the wait ends, and only then do bullets move. The reloading flag is raised before
 * the routine starts and lowered after the transfer, so a reader that sees it drop finds the new
 * counts already in place.
 */
#include "fpframework/weapons/WeaponReloadSystem.h"

#include "fpframework/input/UInput.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/HUDManager.h"

namespace Korvane {

void WeaponReloadSystem::Update() {
    // Neither a full magazine nor a running reload refuses the press; each starts its own timer.
    if (UInput::GetButtonDown("Reload") && clipCount >= 1) {
        isReloading = true;
        if (reloadType == ReloadType::Default)
            DefaultReload();
        else
            SequentialReload();
    }
    AmmoUIUpdate();
}

// An empty magazine has its own waiting time; one bullet left already selects the ordinary one.
void WeaponReloadSystem::DefaultReload() {
    StartRoutine(Reload(bulletCount <= 0 ? emptyReloadTime : reloadTime));
}

void WeaponReloadSystem::SequentialReload() {
    // The bullets still arrive together at the end of the wait.
    StartRoutine(Reload(CalculateMaxTime(bulletCount, maxBulletCount, startTime, iterationTime)));
}

// The wait grows with the number of missing bullets: with 10 of 30 loaded, a start of 1 second and
// 0.5 per bullet, it is 1 + 20 * 0.5 = 11 seconds.
float WeaponReloadSystem::CalculateMaxTime(int bullets, int maxBullets, float start, float iteration) {
    return start + static_cast<float>(maxBullets - bullets) * iteration;
}

engine::Routine WeaponReloadSystem::Reload(float time) {
    co_await engine::WaitSeconds(time);
    ReCalculateAmmo();
    isReloading = false;
}

// Bullets are moved, not created, so magazine plus reserve keeps its sum. With 25 of 30 loaded, a
// reserve of 3 gives 28 and 0, while a reserve of 10 gives 30 and 5.
void WeaponReloadSystem::ReCalculateAmmo() {
    int need = maxBulletCount - bulletCount;
    if (clipCount < need) {
        bulletCount += clipCount;
        clipCount = 0;
    } else {
        bulletCount = maxBulletCount;
        clipCount -= need;
    }
}

void WeaponReloadSystem::AmmoUIUpdate() {
    UI::GameUIManager* root = UI::GameUIManager::Instance();
    // The HUD may be absent, in which case the counts are simply not shown.
    if (root && root->_HUDManager()) root->_HUDManager()->AmmoProcessing(bulletCount, clipCount);
}

}  // namespace Korvane
