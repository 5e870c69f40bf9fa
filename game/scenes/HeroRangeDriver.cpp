/*
 * Plays the gun range from touches and keys and writes the results to the trace. Update turns one
 * finger's drag into small turns of the hero, then NewShooting starts or stops the fire by whether
 * the crosshair is on a zombie; the F key goes through FireButton, which skips that test and
 * leaves IsShooting alone. Both fire through the routine "Shot". Events bring in the counters and
 * the air raid's damage. Update checks that the hero exists, and the methods it calls rely on that
 * check.
 */
#include "scenes/HeroRangeDriver.h"

#include <algorithm>
#include <cstdio>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "foundation/EventCenter.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/SkillType.h"
#include "scenes/RangeZombie.h"

namespace {
// These guns fire once per run of Shot, which returns after SingleFire; the others go on firing
// frame by frame. NewShooting also asks this to decide whether a moving finger restarts the
// routine.
bool PressPerShot(WeaponType t) {
    switch (t) {
        case WeaponType::Pistol:
        case WeaponType::Shotgun:
        case WeaponType::Sniper:
        case WeaponType::Kar98K:
        case WeaponType::M3S90:
        case WeaponType::M870:
        case WeaponType::M3S90PRO:
        case WeaponType::AWMPRO:
            return true;
        default:
            return false;
    }
}
// Only these two have the animator's Wait flag driven; for other guns SetWait does nothing.
bool Holds(WeaponType t) { return t == WeaponType::M134 || t == WeaponType::Flame; }
// Gun ids that cannot throw during a reload.
bool Pump(int gun) { return gun == 20 || gun == 21 || gun == 24; }

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}
}  // namespace

void HeroRangeDriver::Start() {
    EventCenter::AddListener(EventTypeEnum::M134SetWait, this, &HeroRangeDriver::M134SetWait);
    EventCenter::AddListener(EventTypeEnum::ShowNowBullet, this, &HeroRangeDriver::ShowNowBullet);
    EventCenter::AddListener(EventTypeEnum::ShowNowBulletString, this, &HeroRangeDriver::ShowNowBulletString);
    EventCenter::AddListener(EventTypeEnum::ShowTotalBullet, this, &HeroRangeDriver::ShowTotalBullet);
    EventCenter::Listen<EventTypeEnum::ZomAllDamage>(this, &HeroRangeDriver::AllDamage);
    EventCenter::Listen<EventTypeEnum::ShowFortHp>(this, &HeroRangeDriver::ShowFortHp);
    EventCenter::Listen<EventTypeEnum::SendCharactorInfo>(this, &HeroRangeDriver::SendCharactorInfo);
}

// Mirrors Start one for one: a listener added there must be removed here, or the event centre
// would keep a callback to a destroyed component.
void HeroRangeDriver::OnDestroy() {
    EventCenter::RemoveListener(EventTypeEnum::M134SetWait, this, &HeroRangeDriver::M134SetWait);
    EventCenter::RemoveListener(EventTypeEnum::ShowNowBullet, this, &HeroRangeDriver::ShowNowBullet);
    EventCenter::RemoveListener(EventTypeEnum::ShowNowBulletString, this,
                                &HeroRangeDriver::ShowNowBulletString);
    EventCenter::RemoveListener(EventTypeEnum::ShowTotalBullet, this, &HeroRangeDriver::ShowTotalBullet);
    EventCenter::Unlisten<EventTypeEnum::ZomAllDamage>(this, &HeroRangeDriver::AllDamage);
    EventCenter::Unlisten<EventTypeEnum::ShowFortHp>(this, &HeroRangeDriver::ShowFortHp);
    EventCenter::Unlisten<EventTypeEnum::SendCharactorInfo>(this, &HeroRangeDriver::SendCharactorInfo);
}

void HeroRangeDriver::AllDamage(float damage, bool isAwared) {
    for (auto& ref : standIns)
        if (RangeZombie* z = ref.Get(); z && z->GetGameObject()->ActiveSelf() && z->GetHp() > 0)
            z->Hit(damage, isAwared);
}

void HeroRangeDriver::ShowFortHp(float ratio) { engine::Trace("fort " + Number(ratio)); }

void HeroRangeDriver::SendCharactorInfo() {
    if (CharacterControllerr* hero = character.Get())
        engine::Trace("tallies " + std::to_string(hero->shotAwared) + " " + std::to_string(hero->headCount) +
                      " " + std::to_string(hero->AweredMoney));
}

// A throw needs idle, zoom or, except with the pump guns, a reload: gun 5 may throw while
// reloading, gun 20 may not. A refused throw is dropped, not queued.
void HeroRangeDriver::Throw(int skillType) {
    CharacterControllerr* hero = character.Get();
    using Status = CharacterControllerr::Status;
    const bool ready = hero->status == Status::idle || hero->status == Status::zoom ||
                       (hero->status == Status::reload && !Pump(hero->MainWeaponId));
    if (ready) hero->Grenade(skillType);
}

void HeroRangeDriver::Skill(int slot) {
    CharacterControllerr* hero = character.Get();
    const auto& pool = SaveData::Instance()->SkillPool;
    // The keys offer slots 0 to 2 but the save may hold fewer: with two skills, key 3 asks for
    // slot 2 and nothing happens.
    if (slot < 0 || slot >= static_cast<int>(pool.size())) return;
    switch (static_cast<SkillType>(pool[slot])) {
        case SkillType::Invincible:
            hero->Invincible(slot);
            break;
        case SkillType::Blood:
            // The level value is a share of the full fortification: 0.2 with a MaxFortHp of 500
            // sends 100. Without a data row nothing is sent.
            if (auto row = SkillDataManager::GetSkillInfo(SkillType::Blood))
                EventCenter::Send<EventTypeEnum::PlayerAddHp>(
                    SkillData::LevelValue(row->Hurt, row->FinalHurt, hero->GetSkillLevel(slot)) *
                    hero->MaxFortHp);
            break;
        case SkillType::DoubleMoney:
            hero->MoneyDouble(slot);
            break;
        case SkillType::BulletInfinite:
            hero->BulletInfinite(slot);
            break;
        case SkillType::DoubleFire:
            hero->FireDouble(slot);
            break;
        case SkillType::AirSupport:
            // With false the first argument is a pool slot; the T key in Update passes true and
            // the skill type instead.
            hero->AirRaids(slot, false);
            break;
        case SkillType::Grenade:
        case SkillType::FlashBomb:
        case SkillType::FireBomb:
        case SkillType::SmokeBomb:
            Throw(pool[slot]);
            break;
        default:  // BulletTime only starts its cooldown
            break;
    }
}

void HeroRangeDriver::ShowNowBullet(int n) { engine::Trace("ammo " + std::to_string(n)); }
void HeroRangeDriver::ShowNowBulletString(std::string s) { engine::Trace("ammo " + s); }
void HeroRangeDriver::ShowTotalBullet(int n) { engine::Trace("clip " + std::to_string(n)); }

void HeroRangeDriver::Update() {
    CharacterControllerr* hero = character.Get();
    if (!hero || !hero->MoveComplete) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::R)) hero->Reload(true);
    if (Input::GetKeyDown(KeyCode::Z)) hero->Zoom(true);
    if (Input::GetKeyDown(KeyCode::X)) hero->Exchange();
    if (Input::GetKeyDown(KeyCode::N)) NextGun();
    if (Input::GetKeyDown(KeyCode::F)) FireButton(true);
    if (Input::GetKeyUp(KeyCode::F)) FireButton(false);
    for (int slot = 0; slot < 3; ++slot)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + slot))) Skill(slot);
    if (Input::GetKeyDown(KeyCode::G)) Throw(static_cast<int>(SkillType::Grenade));
    if (Input::GetKeyDown(KeyCode::H)) Throw(static_cast<int>(SkillType::FlashBomb));
    if (Input::GetKeyDown(KeyCode::J)) Throw(static_cast<int>(SkillType::FireBomb));
    if (Input::GetKeyDown(KeyCode::K)) Throw(static_cast<int>(SkillType::SmokeBomb));
    if (Input::GetKeyDown(KeyCode::T)) hero->AirRaids(static_cast<int>(SkillType::AirSupport), true);
    // A strike as a zombie's clip event sends it.
    if (Input::GetKeyDown(KeyCode::B)) EventCenter::Send<EventTypeEnum::FortBeHit>(hero->MaxFortHp / 4);
    if (Input::GetKeyDown(KeyCode::V)) hero->Revive();

    if (Input::TouchCount() != 1) return;
    const engine::Touch touch = Input::GetTouch(0);
    const glm::vec3 p(touch.position, 0.f);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            imageStart_ = StartPos = LastPos = p;
            NewShooting(true);
            break;
        case engine::TouchPhase::Moved:
            // The first Moved frame of a drag only moves the start to the current point, so
            // SetRotation gets two equal points and the hero does not turn. This keeps the travel
            // since the first touch from becoming a jump.
            if (downTime == 0) {
                imageStart_ = StartPos = p;
                downTime = 1;
            }
            LastPos = p;
            StartPos = imageStart_;
            SetRotation(StartPos, LastPos);
            // Has to come after SetRotation, which moves imageStart_ only a fifth of the way.
            // Starting from p makes the next frame turn by its own travel alone.
            imageStart_ = p;
            NewShooting(true);
            break;
        case engine::TouchPhase::Ended:
            engine::Trace("lift");
            downTime = 0;
            NewShooting(false);
            break;
        default:
            break;
    }
}

void HeroRangeDriver::SetRotation(glm::vec3 star, glm::vec3 last) {
    CharacterControllerr* hero = character.Get();
    imageStart_ = star + (last - star) * 0.2f;
    // The clamp bounds one step: with limit 20 it is at most 60 / 120 * 20 = 10 degrees of pitch
    // and 60 / 160 * 20 = 7.5 of yaw. A finger going up by 30 gives a pitch step of -5; one going
    // right by 32 gives a yaw step of +4.
    const float dy = std::clamp(star.y - last.y, -60.f, 60.f);
    const float dx = std::clamp(star.x - last.x, -60.f, 60.f);
    // Screen y grows upwards here, so a finger moving up gives a negative dy: it looks up.
    float Xrotate = star.y == last.y ? 0.f : dy / 120.f * limit;
    float Yrotate = star.x == last.x ? 0.f : limit * (dx / -160.f);
    engine::Transform* t = hero->GetTransform();
    glm::vec3 e = t->LocalEulerAngles();
    // Brings negative angles into the range the tests below expect: -10 becomes 350.
    auto wrap = [](float a) { return a < 0 ? a + 360.f : a; };
    const float ex = wrap(e.x), ey = wrap(e.y);
    // From 40 up to 180 only steps back towards 0 pass. The test looks at the angle before the
    // step, so 39 plus 10 still gives 49 and is held from there. The next branch mirrors this
    // below 320, and yaw has the same stops at 60 and 300.
    if (ex >= 40 && ex < 180) {
        if (Xrotate > 0) Xrotate = 0;
        Xrotate = std::max(Xrotate, -80.f);
    } else if (ex > 180 && ex < 320) {
        if (Xrotate < 0) Xrotate = 0;
        Xrotate = std::min(Xrotate, 80.f);
    }
    if (ey >= 60 && ey < 180) {
        if (Yrotate > 0) Yrotate = 0;
        Yrotate = std::max(Yrotate, -120.f);
    } else if (ey > 180 && ey < 300) {
        if (Yrotate < 0) Yrotate = 0;
        Yrotate = std::min(Yrotate, 120.f);
    }
    t->SetLocalEulerAngles(e + glm::vec3(Xrotate, Yrotate, 0.f));
}

void HeroRangeDriver::SetWait(bool on) {
    CharacterControllerr* hero = character.Get();
    if (hero->ani && Holds(Gun::Instance()->weaponType)) hero->ani->SetBool("Wait", on);
}

// Stopping first keeps a second Shot from running beside the first and doubling the fire.
void HeroRangeDriver::RestartShot() {
    StopRoutine("Shot");
    StartRoutine("Shot", Shot());
}

void HeroRangeDriver::Release() {
    SetWait(false);
    StopRoutine("Shot");
    character->UpHand();
    IsShooting = false;
}

void HeroRangeDriver::NewShooting(bool isClick) {
    CharacterControllerr* hero = character.Get();
    if (!isClick) {
        Release();
        return;
    }
    const bool onTarget = hero->GetShotZombie();
    // Still on target: a press-per-shot gun needs a new Shot for its next round, while for the
    // others the running loop already fires.
    if (onTarget && IsShooting) {
        if (PressPerShot(Gun::Instance()->weaponType)) RestartShot();
    } else if (onTarget) {
        SetWait(true);
        RestartShot();
        IsShooting = true;
    } else if (IsShooting) {
        Release();
    }
}

void HeroRangeDriver::FireButton(bool down) {
    if (down) {
        RestartShot();
        SetWait(true);
        return;
    }
    SetWait(false);
    StopRoutine("Shot");
    character->UpHand();
}

void HeroRangeDriver::M134SetWait() { RestartShot(); }

void HeroRangeDriver::NextGun() {
    CharacterControllerr* hero = character.Get();
    hero->RealMainWeaponId = hero->MainWeaponId;
    // Cycles the ids 1 to 27: 1 gives 2, 26 gives 27, and 27 wraps round to 1.
    hero->SubWeaponId = hero->MainWeaponId % 27 + 1;
    hero->Exchange();
}

engine::Routine HeroRangeDriver::Shot() {
    engine::Ref<CharacterControllerr> hero = character;
    // A hero that is gone also counts as ready, so the wait ends and the check after it leaves the
    // routine.
    auto ready = [hero] { return !hero || hero->GetAniName(0, false) || hero->GetAniName(1, false); };
    // Checked at once: a routine restarted on every moving frame would otherwise never fire.
    if (!ready()) co_await engine::WaitUntil(ready);
    if (!hero) co_return;
    hero->SingleFire();
    // Press-per-shot guns stop here. The others call FireFire in this same frame and then once a
    // frame until the routine is stopped or the hero is gone.
    if (PressPerShot(Gun::Instance()->weaponType)) co_return;
    for (;;) {
        if (!hero) co_return;
        hero->FireFire();
        co_await engine::NextFrame();
    }
}
