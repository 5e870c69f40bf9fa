// The battle HUD's touch aiming and firing: one finger off the buttons turns the hero, and the
// trigger is held while a zombie hit zone is under the crosshair; the fire button fires blind.
#include <algorithm>
#include <vector>

#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"

namespace {
// Caps the finger travel counted per move, in canvas units. At the default `limit` of 20, one move
// turns the hero by at most 60 / 120 * 20 = 10 degrees of pitch and 60 / 160 * 20 = 7.5 of yaw.
constexpr float kStepClamp = 60.f;
constexpr float kPitchPerUnit = 120.f;
constexpr float kYawPerUnit = -160.f;
constexpr float kNoBulletShow = 2.f;
constexpr float kNoBulletRise = 60.f;

// The weapon types whose hold is shown through the animator's "Wait" flag; `SetWait` does nothing
// for the others.
bool Holds(WeaponType t) { return t == WeaponType::M134 || t == WeaponType::Flame; }
// With no gun instance this gives the enum's zero value, which callers then classify like a real
// weapon.
WeaponType CurrentGun() {
    Gun* gun = Gun::Instance();
    return gun ? gun->weaponType : WeaponType{};
}
void Place(const engine::Ref<engine::Image>& marker, const glm::vec3& p) {
    if (marker) marker->GetTransform()->SetLocalPosition(p);
}
}  // namespace

// Decides how `Shot` goes on after its first round. A type not listed here keeps firing every
// frame until "Shot" is stopped, so a new single-shot gun has to be added.
bool UICharacterPanel::PressPerShot(WeaponType t) {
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

void UICharacterPanel::Update() {
    if (!running()) return;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    // A second finger freezes aiming; a trigger already held stays held.
    if (touches.size() != 1) return;
    const engine::Touch touch = touches[0];
    std::optional<glm::vec2> local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect.Get(), touch.position, static_cast<const engine::Component*>(UICamera.Get()));
    if (!local) return;
    const glm::vec3 p(*local, 0.f);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            Place(Image_Start, p);
            Place(Image_Last, p);
            StartPos = LastPos = p;
            NewShooting(true);
            break;
        case engine::TouchPhase::Moved:
            // Over a UI element neither the aim nor the trigger changes, and the start marker
            // keeps the last point handled.
            if (engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId)) break;
            // The first handled move of a touch re-anchors at the finger, so that frame turns the
            // hero by zero instead of by the distance from where the touch began.
            if (downTime == 0) {
                Place(Image_Start, p);
                StartPos = p;
                downTime = 1;
            }
            Place(Image_Last, p);
            LastPos = p;
            // The marker carries the previous move's point from frame to frame, so the turn
            // follows the finger's latest step, not the whole drag.
            if (Image_Start) StartPos = Image_Start->GetTransform()->LocalPosition();
            SetRotation(StartPos, LastPos);
            // The next move measures from this frame's point.
            Place(Image_Start, p);
            NewShooting(true);
            break;
        case engine::TouchPhase::Ended:
            downTime = 0;
            NewShooting(false);
            break;
        default:
            break;
    }
}

// Turns the hero by the step from `star` to `last`. With `limit` 20, a finger 12 units higher
// gives dy = -12 and a pitch change of -12 / 120 * 20 = -2 degrees.
void UICharacterPanel::SetRotation(glm::vec3 star, glm::vec3 last) {
    Place(Image_Start, star + (last - star) * 0.2f);
    const float dy = std::clamp(star.y - last.y, -kStepClamp, kStepClamp);
    const float dx = std::clamp(star.x - last.x, -kStepClamp, kStepClamp);
    // Canvas y grows upwards, so a finger moving up gives a negative dy: it looks up.
    Xrotate = star.y == last.y ? 0.f : dy / kPitchPerUnit * limit;
    Yrotate = star.x == last.x ? 0.f : limit * (dx / kYawPerUnit);
    CharacterControllerr* hero = character.Get();
    if (!hero) return;
    engine::Transform* t = hero->GetTransform();
    const glm::vec3 e = t->LocalEulerAngles();
    // Brings angles into 0 to 360 so the range tests below work for negative input too: -10
    // becomes 350.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        return a < 0 ? a + 360.f : a;
    };
    const float ex = wrap(e.x), ey = wrap(e.y);
    // Pitch stops about 40 degrees either side of level: from 40 up only negative steps pass, from
    // 320 down only positive ones. The angle before the step is tested, so a step of 10 from 39
    // still lands on 49.
    if (ex >= 40 && ex < 180) {
        if (Xrotate > 0) Xrotate = 0;
        Xrotate = std::max(Xrotate, -80.f);
    } else if (ex > 180 && ex < 320) {
        if (Xrotate < 0) Xrotate = 0;
        Xrotate = std::min(Xrotate, 80.f);
    }
    // Yaw follows the same scheme, with 60 degrees to each side.
    if (ey >= 60 && ey < 180) {
        if (Yrotate > 0) Yrotate = 0;
        Yrotate = std::max(Yrotate, -120.f);
    } else if (ey > 180 && ey < 300) {
        if (Yrotate < 0) Yrotate = 0;
        Yrotate = std::min(Yrotate, 120.f);
    }
    t->SetLocalEulerAngles(e + glm::vec3(Xrotate, Yrotate, 0.f));
}

void UICharacterPanel::SetWait(bool on) {
    CharacterControllerr* hero = character.Get();
    if (hero && hero->ani && Holds(CurrentGun())) hero->ani->SetBool("Wait", on);
}

void UICharacterPanel::RestartShot() {
    StopRoutine("Shot");
    StartRoutine("Shot", Shot());
}

// Moves the trigger between held and released. A press on a target starts "Shot"; losing the
// target while `IsShooting`, or lifting the finger, falls through to the release below.
void UICharacterPanel::NewShooting(bool isClick) {
    CharacterControllerr* hero = character.Get();
    if (!hero) return;
    if (isClick) {
        const bool onTarget = hero->GetShotZombie();
        if (onTarget && IsShooting) {
            // Single-shot guns need a new run for each further round, while the others are still
            // looping in the run already started.
            if (PressPerShot(CurrentGun())) RestartShot();
            return;
        }
        if (onTarget) {
            SetWait(true);
            RestartShot();
            IsShooting = true;
            return;
        }
        // Without a held trigger there is nothing to release. `FirePress` leaves `IsShooting`
        // unset, so dragging off target does not cut short a shot begun by the fire button alone.
        if (!IsShooting) return;
    }
    SetWait(false);
    StopRoutine("Shot");
    hero->UpHand();
    IsShooting = false;
}

void UICharacterPanel::FirePress() {
    RestartShot();
    SetWait(true);
}

void UICharacterPanel::FireRelease() {
    SetWait(false);
    StopRoutine("Shot");
    if (character) character->UpHand();
}

// The routine holds its own reference and tests it again after each suspension, since the hero may
// be gone by then. A missing hero counts as ready, which ends the wait and lets the routine
// finish.
engine::Routine UICharacterPanel::Shot() {
    engine::Ref<CharacterControllerr> hero = character;
    auto ready = [hero] { return !hero || hero->GetAniNameEither(false); };
    // Tested at once: a routine restarted on every moving frame would otherwise never fire.
    if (!ready()) co_await engine::WaitUntil(ready);
    if (!hero) co_return;
    hero->SingleFire();
    if (PressPerShot(CurrentGun())) co_return;
    for (;;) {
        if (!hero) co_return;
        hero->FireFire();
        co_await engine::NextFrame();
    }
}

// Maps the saved sensitivity to degrees: 0 gives 10, 0.5 gives 20 and 1 gives 30. `save` must be
// set before the call.
void UICharacterPanel::SetLimit() { limit = 20.f + (save->Mouselimit - 0.5f) * 20.f; }

void UICharacterPanel::M134SetWait() { RestartShot(); }

void UICharacterPanel::SetNobulletOpen() {
    engine::GameObject* hint = NoBulletBg.Get();
    if (!hint) return;
    // Otherwise the earlier timer would hide the new hint too soon: one reopened after 1.5 s would
    // vanish 0.5 s later.
    StopRoutine("waitNoBulletClose");
    // A repeated hint stops all three of the previous hint's tweens.
    NoBulletTween.Kill();
    nobulletImageTween.Kill();
    nobulletTextTween.Kill();
    engine::Transform* t = hint->GetTransform();
    // Restarts from the stored position, because an interrupted rise leaves the hint partway up.
    t->SetLocalPosition(NoBulletPos);
    auto* image = hint->GetComponent<engine::Image>();
    if (image) image->SetColor({1, 1, 1, 1});
    if (text_Nobullet) text_Nobullet->SetColor({1, 1, 1, 1});
    hint->SetActive(true);
    // The hint is passed as a parameter, which the coroutine keeps in its own frame; a capture
    // would die with the temporary lambda.
    StartRoutine("waitNoBulletClose", [](engine::Ref<engine::GameObject> h) -> engine::Routine {
        co_await engine::WaitSeconds(kNoBulletShow);
        if (h) h->SetActive(false);
    }(NoBulletBg));
    // The rise and both fades wait 1 s and take 0.5 s, so they end at 1.5 s, before the hint is
    // switched off at 2 s.
    NoBulletTween = engine::Tweens::LocalMoveY(t, NoBulletPos.y + kNoBulletRise, 0.5f)
                        .SetDelay(1.f)
                        .SetEase(engine::Ease::OutQuad);
    if (image) nobulletImageTween = engine::Tweens::Fade(image, 0.f, 0.5f).SetDelay(1.f);
    if (text_Nobullet) nobulletTextTween = engine::Tweens::Fade(text_Nobullet.Get(), 0.f, 0.5f).SetDelay(1.f);
}
