// The hero's actions between shots: reload, zoom in and out, and the main/sub gun swap, each
// ending in the routine that returns to idle.
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"
#include "foundation/EnumNames.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/SaveData.h"

namespace {
constexpr float kFieldOfView = 70.f;
constexpr float kZoomFieldOfView = 60.f;

bool IsPump(WeaponType t) {
    return t == WeaponType::M3S90 || t == WeaponType::M870 || t == WeaponType::M3S90PRO;
}
}  // namespace

// With need true, a reload starts only when the arms are in their Idle or ZoomIdle state. With
// need false it starts from whatever state they are in, which is how OutOfBullets calls it.
void CharacterControllerr::Reload(bool need) {
    if (Death) return;
    if (!need || GetAniNameEither(true)) AutoReload();
    time = 0;
    mousepos = glm::vec3(0.f);
}

// Sets the reload state and the animator's parameters at once, then leaves the refill itself to
// ReloadComplete, so the clip count stays as it was until that routine's wait has passed.
void CharacterControllerr::AutoReload() {
    // Cleared before CameraStopShake, which reads it: with the flag still set, that call would
    // snap the view to 60 instead of easing it back to 70.
    IsZoom = false;
    CameraStopShake();
    IsFire = false;
    status = Status::reload;
    if (FpsCamera && FpsCamera->fieldOfView != kFieldOfView) SetZoomDeepth(kFieldOfView, 0.3f);
    if (ani) {
        // Pump guns and the Shotgun type load round by round, so their animator parameter is the
        // number of missing rounds: a clip of 7 with 2 left passes 5. The other types get a plain
        // flag.
        if (IsPump(weaponType)) {
            ani->SetBool("Reload1", true);
            ani->SetInteger("Reload", totalBullet - nowbullet);
        } else if (weaponType == WeaponType::Shotgun) {
            ani->SetInteger("Reload", totalBullet - nowbullet);
        } else {
            ani->SetBool("Reload", true);
        }
    }
    if (weaponType == WeaponType::Flame) CloseFlame();
    // An earlier wait is dropped first, so a second reload starts its time afresh and does not
    // leave two refills pending.
    StopRoutine("ReloadComplete");
    StartRoutine("ReloadComplete", ReloadComplete());
}

// Waits out the loading time, resets the animator, then works out the new clip and tells the HUD.
// A cancelled reload stops during the wait and so adds no rounds.
engine::Routine CharacterControllerr::ReloadComplete() {
    // Taken before the wait, because the length of the wait depends on it. An M870 with 4 rounds
    // missing and a reloadTime of 0.5 waits 0.4 + 0.5 * 4 = 2.4 seconds.
    const int missing = totalBullet - nowbullet;
    float wait = reloadTime;
    if (weaponType == WeaponType::Shotgun)
        wait = reloadTime * missing;
    else if (weaponType == WeaponType::M3S90 || weaponType == WeaponType::M3S90PRO)
        wait = 1.15f + reloadTime * missing;
    else if (weaponType == WeaponType::M870)
        wait = 0.4f + reloadTime * missing;
    co_await engine::WaitSeconds(wait);

    if (ani) {
        ani->SetBool("FireFire", false);
        ani->SetBool("Fire", false);
        ani->SetBool("Zoom", false);
    }
    // The M134's trigger is still held: it fires on without a new touch.
    if (MainWeaponId == 19 && ani && ani->GetBool("Wait")) {
        status = Status::Wait;
        EventCenter::Broadcast(EventTypeEnum::M134SetWait);
    }
    if (TargetCanvas) TargetCanvas->SetActive(true);
    if (ani) {
        if (IsPump(weaponType)) {
            ani->SetInteger("Reload", 0);
            ani->SetBool("Reload1", false);
        } else if (weaponType == WeaponType::Shotgun) {
            ani->SetInteger("Reload", 0);
        } else {
            ani->SetBool("Reload", false);
        }
    }
    auto* save = SaveData::Instance();
    // A BulletNum of 30, level 2 and bulletAdd 5 give 40, and a player bonus of 0.5 turns that
    // into 60, with fractions cut off. When bulletAdd is 0, neither the level nor the player bonus
    // counts and the clip is BulletNum.
    const int clip0 = NowGun->BulletNum + gunLevel * bulletAdd;
    nowbullet =
        bulletAdd != 0 ? static_cast<int>((save->playerProp.Bullet + 1.f) * clip0) : NowGun->BulletNum;
    if (!IAmBulletInfinite) {
        const int id = NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
        // In Hero mode, guns other than gun 1 draw on a saved stock that still includes the rounds
        // in the clip. A clip of 30 with a stock of 50 broadcasts 30 and 20; a stock of 10 cuts
        // the clip to 10 and broadcasts 10 and 0. Ids start at 1, hence the index of id - 1.
        if (Mode == GameEnum::ModeType::Hero && id != 1 && id >= 1 &&
            id <= static_cast<int>(save->HeroGuns.size())) {
            const int stock = save->HeroGuns[id - 1].Bullet;
            nowbullet = std::min(nowbullet, stock);
            EventCenter::Broadcast(EventTypeEnum::FreshHeroInfoBullet, nowbullet, stock - nowbullet, id);
        } else {
            EventCenter::Broadcast(EventTypeEnum::ShowNowBullet, nowbullet);
        }
    }
    StartSetIdle();
}

// Cancels a reload in progress. Exchange calls it before swapping, since a ReloadComplete left
// running would later refill the clip of whichever gun is then in hand.
void CharacterControllerr::DeadthComplete() {
    engine::Log::Info(std::string("status ") + std::to_string(static_cast<int>(status)));
    StopRoutine("ReloadComplete");
    if (weaponType == WeaponType::Shotgun && ani) ani->SetInteger("Reload", 0);
}

void CharacterControllerr::StartSetIdle() {
    StopRoutine("SetIdle");
    StartRoutine("SetIdle", SetIdle());
}

engine::Routine CharacterControllerr::SetIdle() {
    SetZoomDeepth(kFieldOfView, 0.3f);
    status = Status::idle;
    if (TargetCanvas) TargetCanvas->SetActive(true);
    co_await engine::NextFrame();
}

// Works as a toggle: a call with isOpen true while the status is already zoom falls through to the
// closing path at the bottom. Opening succeeds only from idle; from other states the request drops
// the zoom and goes back to idle.
void CharacterControllerr::Zoom(bool isOpen) {
    if (Death) return;
    // Weapons 19 and 23 may change zoom only from a ready pose. Passing true makes
    // GetAniNameEither test the idle states for them too, not their fire states.
    if ((MainWeaponId == 19 || MainWeaponId == 23) && !GetAniNameEither(true)) return;
    if (isOpen && status != Status::zoom) {
        if (status == Status::idle) {
            status = Status::zoom;
            if (ani) ani->SetBool("Zoom", true);
            StopRoutine("SetIdle");
            if (TargetCanvas) TargetCanvas->SetActive(false);
            StopRoutine("SetZoom");
            StartRoutine("SetZoom", SetZoom());
            IsZoom = true;
        } else {
            if (ani) {
                ani->SetBool("Fire", false);
                ani->SetBool("Zoom", false);
            }
            StopRoutine("SetZoom");
            IsZoom = false;
            // Before the idle routine, whose first step sets idle: the other order would leave
            // the hero in fromZoom, where automatic fire and the swap refuse.
            status = Status::fromZoom;
            StartSetIdle();
        }
        return;
    }
    status = Status::fromZoom;
    if (ani) ani->SetBool("Zoom", false);
    // SetZoom may still be waiting for the ZoomIdle pose. Left running, it could set the status
    // back to zoom after the hero has returned to idle.
    StopRoutine("SetZoom");
    StartSetIdle();
    IsZoom = false;
}

// Starts narrowing the view at once, then confirms the zoom status when the arms reach ZoomIdle.
// It runs under a name so that Zoom can stop it halfway.
engine::Routine CharacterControllerr::SetZoom() {
    SetZoomDeepth(kZoomFieldOfView, 0.3f);
    co_await engine::WaitUntil([this] { return GetAniName(0, true); });
    status = Status::zoom;
}

void CharacterControllerr::SetZoomDeepth(float targetNum, float seconds) {
    // The previous tween is killed so that two of them do not write the view angle in turn. The
    // new one reads the camera's present angle, so a change of target halfway carries on from
    // there.
    if (ZoomDeepth.IsPlaying()) ZoomDeepth.Kill();
    if (!FpsCamera) return;
    engine::Camera* cam = FpsCamera.Get();
    ZoomDeepth = engine::Tweens::Float([cam] { return cam->fieldOfView; },
                                       [cam](float v) { cam->fieldOfView = v; }, targetNum, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(cam);
}

void CharacterControllerr::Exchange() {
    if (Death || SubWeaponId == 0) return;
    if (status != Status::idle && status != Status::reload && status != Status::zoom) return;
    if (status == Status::reload) DeadthComplete();
    if (ani) {
        ani->SetBool("Exchange", true);
        ani->SetBool("Reload", false);
    }
    if (TargetCanvas) TargetCanvas->SetActive(true);
    IsZoom = false;
    status = Status::exchange;
    StopRoutine("waitToChangeStatus_Exchange");
    StartRoutine("waitToChangeStatus_Exchange", waitToChangeStatus_Exchange());
    SetZoomDeepth(kFieldOfView, 0.2f);
}

engine::Routine CharacterControllerr::waitToChangeStatus_Exchange() {
    co_await engine::WaitSeconds(0.2);
    if (ani) ani->SetBool("Exchange", false);
    const int old = MainWeaponId;
    // Toggles between the two ids: with a real main gun of 5 and a sub gun of 2, holding 5 selects
    // 2 and holding 2 selects 5.
    MainWeaponId = RealMainWeaponId == MainWeaponId ? SubWeaponId : RealMainWeaponId;
    // The gun put away keeps its clip for when it is taken again.
    GunBullet[old] = nowbullet;
    // Slot 0 belongs to the real main gun and slot 1 to the sub gun. The choice uses the old id
    // because MainWeaponId already names the new gun.
    NeedRateBulletNum[old == RealMainWeaponId ? 0 : 1] = nowbullet;
    GunS = MainWeaponId == RealMainWeaponId ? 0 : 1;
    const int count = static_cast<int>(weaponList.size());
    // Weapon ids start at 1 and the list at 0, so gun 3 sits at index 2. An id outside the list is
    // passed over, leaving the models as they are.
    if (old >= 1 && old <= count) weaponList[old - 1]->SetActive(false);
    if (MainWeaponId >= 1 && MainWeaponId <= count) weaponList[MainWeaponId - 1]->SetActive(true);
    if (gunLight && gunLight->color == glm::vec3(BuleColor))
        PaintMuzzle(glm::vec4(lightOriginColor, 1.f), fireOriginColor);
    GetGunInfo(0);
    status = Status::takein;
    StartSetIdle();
}
