// The hero's side of pulling the trigger: the per-frame aim ray, the target test the HUD asks,
// single and automatic shots, and the release.
#include <string>
#include <string_view>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"

using engine::Transform;

namespace {
constexpr int kVibrateMs = 20;
// Views, so each test compares lengths before bytes instead of measuring the literal first.
constexpr std::string_view kZoneTags[] = {"Head", "L",    "R",    "middle", "armL",
                                          "armR", "legL", "legR", "Weapon"};

bool IsZoneTag(std::string_view tag) {
    for (std::string_view t : kZoneTags)
        if (tag == t) return true;
    return false;
}
}  // namespace

// Aims along the fire point each frame to keep the health bar current, and moves the shot timer
// on. It writes the shared hit record, which is why CloneBullet copies what it needs.
void CharacterControllerr::Update() {
    if (Death || !FirePoint) return;
    Transform* fp = FirePoint->GetTransform();
    if (engine::Physics::Raycast(fp->Position(), fp->Forward(), &hit, engine::kInfiniteDistance, layerMask))
        ShowZombiesHP(hit);
    // The timer stops growing once it has reached ShotSpeed, since the fire methods only ask
    // whether it has got that far.
    if (waitTime < ShotSpeed) waitTime += engine::Time::DeltaTime();
}

// Reports whether the aim is on a zombie's zone or weapon, and leaves the ray, hit and pointer
// behind for the shot. SetHitInfo takes its impact point from that pointer.
bool CharacterControllerr::GetShotZombie() {
    if (!FirePoint) return false;
    Transform* fp = FirePoint->GetTransform();
    ray = {fp->Position(), glm::normalize(fp->Forward())};
    if (!engine::Physics::Raycast(ray.origin, ray.direction, &hit, engine::kInfiniteDistance, layerMask)) {
        LastTag = false;
        return false;
    }
    pointer = hit.point;
    // The hero's own colliders neither start nor stop the firing.
    if (std::string_view(hit.tag) == "Player") return LastTag;
    LastTag = IsZoneTag(hit.tag);
    return LastTag;
}

namespace {
// Whether the arms' state (its full path) is the one GetAniName asks for: the zoomed (0) or the
// unzoomed (1) ready state, or the fire states of weapons 19 and 23 unless `needCom`.
bool IsAniName(const std::string& state, int weaponId, int i, bool needCom) {
    const bool unzoomed = i == 1;
    auto is = [&](std::string_view name) { return std::string_view(state) == name; };
    // With needCom false, weapon 19 matches on its fire states instead of its idle ones, as weapon
    // 23 does below; other weapons are tested on idle either way.
    if (!needCom && weaponId == 19)
        return unzoomed ? is("Base Layer.fire") || is("Base Layer.fire 0")
                        : is("Base Layer.ZoomSingleFire") || is("Base Layer.ZoomAutomaticFireLoop");
    if (!needCom && weaponId == 23) return unzoomed ? is("Base Layer.fire") : is("Base Layer.ZoomSingleFire");
    return unzoomed ? is("Base Layer.Idle") : is("Base Layer.ZoomIdle");
}
}  // namespace

bool CharacterControllerr::GetAniName(int i, bool needCom) const {
    return ani && IsAniName(ani->GetCurrentStateInfo(0).fullPath, MainWeaponId, i, needCom);
}

bool CharacterControllerr::GetAniNameEither(bool needCom) const {
    if (!ani) return false;
    // The state is read once so that both tests look at the same pose.
    const std::string state = ani->GetCurrentStateInfo(0).fullPath;
    return IsAniName(state, MainWeaponId, 0, needCom) || IsAniName(state, MainWeaponId, 1, needCom);
}

bool CharacterControllerr::GetAniByName(const std::string& name) const {
    return ani && ani->GetCurrentStateInfo(0).fullPath == "Base Layer." + name;
}

// Handles an empty clip. In Hero mode a gun with no saved stock cannot be refilled, so gun 1 is
// selected instead; otherwise an unconditional reload begins.
void CharacterControllerr::OutOfBullets(bool autoFire, bool smoke) {
    auto* save = SaveData::Instance();
    const int id = NowGun && NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
    if (Mode == GameEnum::ModeType::Hero && id >= 1 && id <= static_cast<int>(save->HeroGuns.size()) &&
        save->HeroGuns[id - 1].Bullet <= 0) {
        EventCenter::Broadcast(EventTypeEnum::ShowHeroNoBullet);
        // The trigger is released before the guns change, so automatic fire does not run on into
        // gun 1.
        if (autoFire) UpHand();
        SelectHeroGun(1);
        return;
    }
    Reload(false);
    if (smoke) ShowSmokePar();
}

// Takes one round from the clip and, for Hero guns other than gun 1, one from the saved stock as
// well. A clip of 30 and a stock of 50 become 29 and 49, so the reserve stays at 20. Infinite
// bullets leave both alone.
void CharacterControllerr::SpendBullet(bool shells) {
    auto* save = SaveData::Instance();
    if (IAmBulletInfinite) {
        EventCenter::Broadcast(EventTypeEnum::ShowNowBulletString, std::string("∞"));
    } else {
        --nowbullet;
        const int id = NowGun && NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
        if (Mode == GameEnum::ModeType::Hero && id != 1 && id >= 1 &&
            id <= static_cast<int>(save->HeroGuns.size()))
            --save->HeroGuns[id - 1].Bullet;
        EventCenter::Broadcast(EventTypeEnum::ShowNowBullet, nowbullet);
    }
    // The Flame type stops here, after paying for its round but before the vibration and the
    // ejected shells.
    if (weaponType == WeaponType::Flame) return;
    MediumManager::Instance()->Vibrate(kVibrateMs);
    if (shells && !CartridgePool.empty() && CartridgePool.front()) CartridgePool.front()->Play();
}

void CharacterControllerr::AddPitch(float pitch) {
    Transform* t = GetTransform();
    t->SetLocalEulerAngles(t->LocalEulerAngles() + glm::vec3(pitch, 0.f, 0.f));
}

// Fires one shot if the interval has passed, and reloads instead when the clip is empty. The order
// matters: choose a muzzle, cast the rays, pay for the round, kick, then check whether that was
// the last one.
void CharacterControllerr::SingleFire() {
    if (waitTime < ShotSpeed || Death) return;
    if (nowbullet <= 0) {
        OutOfBullets(false, false);
        return;
    }
    time = 0;
    mousepos = glm::vec3(0.f);
    IsFire = true;
    // Chooses the muzzle, so it must run before the two copies below. CloneBullet launches its
    // tracers from clone.
    GetNow3Item();
    status = Status::fire;
    if (ani) ani->SetBool("Fire", true);
    clone = nowCloneObj;
    GunFirePar = nowGunFire;
    StartRoutine(waitToSetParticle(false, GunFirePar));
    if (weaponType == WeaponType::Flame) CloseFlame();
    SetRayCast(RayBulletNum);
    waitTime = 0;
    SpendBullet(weaponType == WeaponType::Pistol || weaponType == WeaponType::Rifle);
    // A recovery still in progress has YRealMove set, and only that part is added back. With none
    // in progress the full Ymove applies, so quick shots do not climb further than one kick.
    AddPitch(YRealMove != 0 ? YRealMove : Ymove);
    rectime = 0;
    YRealMove = 0;
    FireMore = false;
    switch (weaponType) {
        case WeaponType::Pistol:
        case WeaponType::Shotgun:
        case WeaponType::Sniper:
        case WeaponType::AWMPRO:
            // The named types clear their Fire flag on their own after 0.2 or 0.3 seconds. For the
            // rest it stays set until another step such as UpHand or a finished reload clears it.
            StartRoutine(waitToChangeAni(0.2f, "Fire", false));
            break;
        case WeaponType::M3S90:
        case WeaponType::M870:
        case WeaponType::M3S90PRO:
            StartRoutine(waitToChangeAni(0.3f, "Fire", false));
            break;
        default:
            break;
    }
    if (nowbullet <= 0) OutOfBullets(false, true);
    CameraShake();
}

// Starts automatic fire from idle, zoom or a firing state; a reload or a swap refuses it.
void CharacterControllerr::FireFire() {
    if (status != Status::idle && status != Status::fire && status != Status::continuousFire &&
        status != Status::zoom)
        return;
    // Set even if the interval has not passed yet: ComputeIsfire sees the flag and fires when the
    // timer is ready.
    IsFire = true;
    if (waitTime >= ShotSpeed) CanFire();
}

void CharacterControllerr::ComputeIsfire() {
    if (IsFire && waitTime >= ShotSpeed) CanFire();
}

// Fires one round of automatic fire along the same lines as SingleFire, but keeps FireFire set so
// the arms stay in their loop, and refuses while the kill shot is in flight.
void CharacterControllerr::CanFire() {
    if (isSlow || Death) return;
    if (nowbullet <= 0) {
        OutOfBullets(false, false);
        return;
    }
    GetNow3Item();
    clone = nowCloneObj;
    GunFirePar2 = nowGunFire;
    if (ani) {
        ani->SetBool("FireFire", true);
        ani->SetBool("Fire", true);
    }
    status = Status::continuousFire;
    StartRoutine(waitToSetParticle(false, GunFirePar2));
    SetRayCast(2);
    waitTime = 0;
    SpendBullet(weaponType == WeaponType::Rifle);
    Transform* t = GetTransform();
    // Turns the hero sideways by the pending drift: an xadd of 0.01 gives -1 degree of yaw.
    // CameraStopShake then sets it back to 0.
    t->SetLocalEulerAngles(t->LocalEulerAngles() + glm::vec3(0.f, -100.f * xadd, 0.f));
    if (FireMore) {
        AddPitch(YRealMove != 0 ? YRealMove : Ymove);
        FireMore = false;
        YRealMove = 0;
        rectime = 0;
    }
    // Passing true for autoFire makes a gun with no stock left release the trigger before the
    // change to gun 1.
    if (nowbullet <= 0) OutOfBullets(true, true);
    CameraShake();
}

// Steps through the muzzles in turn, counting from 1: with HowManyPoint at 3 the order is 1, 2, 3,
// 1. A number beyond a pool's size leaves that pool's last choice in place.
void CharacterControllerr::GetNow3Item() {
    if (nowPoint >= 1 && nowPoint <= static_cast<int>(GunFirePool.size()))
        nowGunFire = GunFirePool[nowPoint - 1];
    if (nowPoint >= 1 && nowPoint <= static_cast<int>(CloneObjPool.size()))
        nowCloneObj = CloneObjPool[nowPoint - 1];
    nowPoint = nowPoint >= HowManyPoint ? 1 : nowPoint + 1;
}

// Releases the trigger. The fire flags are cleared in any state, but the return to idle happens
// only from a firing one, so letting go during a reload or a swap does not cut it short.
void CharacterControllerr::UpHand() {
    IsFire = false;
    if (ani) {
        ani->SetBool("Fire", false);
        ani->SetBool("FireFire", false);
    }
    if (weaponType == WeaponType::Flame) CloseFlame();
    if (status == Status::fire || status == Status::continuousFire) {
        CameraStopShake();
        if (IsZoom) {
            if (ani) ani->SetBool("Zoom", false);
            IsZoom = false;
        }
        StartSetIdle();
    }
}

void CharacterControllerr::ShowSmokePar() {
    for (auto* smoke : {Smoke_Particle.Get(), Smoke_particle2.Get()}) {
        if (!smoke) continue;
        // An inactive object does not play its particles, so it is switched on before Play.
        if (!smoke->GetGameObject()->ActiveSelf()) smoke->GetGameObject()->SetActive(true);
        smoke->Play();
    }
}

// The name is taken by value because the routine goes on after its caller has returned, when a
// reference to the caller's temporary string would no longer be valid.
engine::Routine CharacterControllerr::waitToChangeAni(float seconds, std::string name, bool on) {
    co_await engine::WaitSeconds(seconds);
    if (!ani) co_return;
    ani->SetBool("Zoom", false);
    ani->SetBool(name, on);
}
