// Small routines that give each shot its feel: muzzle flash and light, the crosshair spread, the
// return after a recoil kick, the pitch recovery, and the kill camera's look at its zombie.
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/GunData.h"

using engine::Ref;
using engine::Transform;
using engine::Tweens;

namespace {
// The product is 0.003, so a moveIndex of 1000 pushes each crosshair part out by 3 units.
constexpr float kSpreadScale = 0.0001f * 30.f;
constexpr float kSpreadReturn = 0.3f;
constexpr float kKillLookStep = 0.04f;
constexpr float kKillLookSlow = 0.6f;
constexpr float kKillSlowScale = 0.1f;
}  // namespace

// Plays the muzzle particle once and lights the muzzle for a moment. The Flame type leaves after
// one frame without either, and a caller passing isUsing true gets no flash.
engine::Routine CharacterControllerr::waitToSetParticle(bool isUsing, Ref<engine::ParticleSystem> particle) {
    if (weaponType == WeaponType::Flame) {
        co_await engine::NextFrame();
        co_return;
    }
    if (isUsing || !particle) co_return;
    particle->Play();
    StartRoutine(waitToCloseLight());
    co_await engine::WaitUntil([particle] { return !particle || !particle->IsPlaying(); });
}

// Weapon 22 keeps its light for 0.1 seconds, the others for 0.02. The light is tested again after
// the wait because it may have been destroyed meanwhile.
engine::Routine CharacterControllerr::waitToCloseLight() {
    if (!gunLight) co_return;
    gunLight->SetEnabled(true);
    const int id = NowGun && NowGun->gunData ? NowGun->gunData->ID : MainWeaponId;
    co_await engine::WaitSeconds(id == 22 ? 0.1 : 0.02);
    if (gunLight) gunLight->SetEnabled(false);
}

void CharacterControllerr::SetTargetMove(float moveIndex) {
    // The return from the previous shot must stop first, or it would pull the parts back while
    // this shot sets them out.
    for (auto& t : TargetMoveTween) t.Kill();
    const float d = moveIndex * kSpreadScale;
    // The order is left, right, up, down, and TargetObj and TargetObjPos must follow it. The parts
    // jump outwards at once and RecoverTargetPos eases them home over 0.3 seconds.
    const glm::vec3 out[4] = {{-d, 0, 0}, {d, 0, 0}, {0, d, 0}, {0, -d, 0}};
    for (int i = 0; i < 4; ++i)
        if (TargetObj[i]) TargetObj[i]->GetTransform()->SetLocalPosition(out[i]);
    RecoverTargetPos();
}

void CharacterControllerr::RecoverTargetPos() {
    for (int i = 0; i < 4; ++i)
        if (TargetObj[i])
            TargetMoveTween[i] =
                Tweens::LocalMove(TargetObj[i]->GetTransform(), TargetObjPos[i], kSpreadReturn)
                    .SetEase(engine::Ease::Linear);
}

void CharacterControllerr::waittoSetFireEffect() {
    FieldofView.Kill();
    doFpsRotate.Kill();
    doNowWeapenRotate.Kill();
    if (!FpsCamera || !NowWeapon) return;
    engine::Camera* cam = FpsCamera.Get();
    FieldofView = Tweens::Float([cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; },
                                IsZoom ? 60.f : 70.f, 0.1f)
                      .SetTarget(cam);
    auto unroll = [this](Transform* t) {
        glm::vec3 e = t->LocalEulerAngles();
        return Tweens::LocalRotate(t, {e.x, e.y, 0.f}, ShakeTime);
    };
    doFpsRotate = unroll(cam->GetTransform());
    doNowWeapenRotate = unroll(NowWeapon->GetTransform());
}

// Takes back the recoil pitch in ten steps, one a frame, and records in YRealMove how much has
// been taken back. A shot fired halfway reads that amount, so it kicks by what was recovered
// rather than by the full Ymove.
engine::Routine CharacterControllerr::waitToRecoverTweenMove() {
    if (rectime != 0) {
        co_await engine::NextFrame();
        co_return;
    }
    rectime = 1;
    // Allows CanFire to add another pitch kick. It clears the flag when it does, so a new kick
    // needs a recovery to have started since.
    FireMore = true;
    // Counted in single precision, as it always was: ten steps of a tenth of the kick.
    float counter = 0.02f;
    for (;;) {
        co_await engine::NextFrame();
        if (counter >= 0.2f) {
            YRealMove = 0;
            co_return;
        }
        counter += 0.02f;
        Transform* t = GetTransform();
        // With Ymove at -2, each step adds 0.2 to the pitch and -0.2 to YRealMove, so after three
        // steps the next shot kicks by -0.6. The limit two lines below stops YRealMove from
        // passing a negative Ymove.
        t->SetLocalEulerAngles(t->LocalEulerAngles() - glm::vec3(Ymove / 10.f, 0.f, 0.f));
        YRealMove += Ymove / 10.f;
        if (YRealMove < Ymove) YRealMove = Ymove;
    }
}

// Loops until Arrive stops it. The counter grows by 0.04 a frame, not with time, so the drop to a
// scale of 0.1 comes after about fifteen frames.
engine::Routine CharacterControllerr::waitToSeeTarget(Ref<Transform> tf) {
    float counter = 0;
    for (;;) {
        if (SlowCamera && tf) SlowCamera->GetTransform()->LookAt(tf->Position());
        counter += kKillLookStep;
        if (counter >= kKillLookSlow) engine::Time::SetTimeScale(kKillSlowScale);
        co_await engine::NextFrame();
    }
}
