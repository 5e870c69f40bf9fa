// The heavy projectiles: the RPG7's rocket, the flame thrower's pulses and the FN2000's
// under-barrel grenade. Their blasts and the flame box are props.
#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FlameCollision.h"
#include "battle/hero/Grenade.h"
#include "battle/hero/Gun.h"
#include "battle/hero/PropTemplates.h"
#include "battle/hero/RocketBomb.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/DamageData.h"
#include "foundation/ObjectPool.h"

namespace {
// Launches what the three special guns fire in place of plain bullets. CloneRocket takes a pooled
// rocket and flies it by tween, either to a hit point, where it blows up, or far ahead until
// waitToCloseRokctFar ends it. FlamePulse keeps the flame burning and opens its damage box for a
// moment per call, until CloseFlame stops it all. CloneLiuDan reuses one grenade object, which
// LiuDanDown steers by forces that two tweens change. Damage comes from BodyDamage, the chest
// factor and the double fire flag.
constexpr float kRocketSpeed = 1000.f;  // units per second, for the flight time
constexpr float kMinFlight = 0.2f, kMaxFlight = 3.f;
// The far tween covers 400000 units in 300 seconds, about 1333 a second, so a rocket without a
// target gets roughly 4000 units before the self-destruct at 3 seconds.
constexpr float kFarReach = 400000.f, kFarSeconds = 300.f, kSelfDestruct = 3.f;
constexpr float kFlameWindow = 0.02f;
const glm::vec3 kLaunchEuler{0.f, -90.f, 180.f};

// A trail's start colour, changed only when it differs.
void Paint(engine::ParticleSystem* trail, const glm::vec4& colour) {
    if (trail && trail->startColor != colour) trail->startColor = colour;
}

// Launched from the muzzle in the launch pose, at the size it has outside the scaled rig.
void PlaceAtMuzzle(engine::Transform* t, engine::Transform* muzzle, glm::vec3 worldScale) {
    if (!muzzle) return;
    t->SetParent(muzzle, false);
    t->SetLocalPosition(glm::vec3(0.f));
    t->SetLocalEulerAngles(kLaunchEuler);
    // Dividing by the muzzle's world scale cancels the rig's scaling: under a muzzle scaled 0.5, a
    // wanted size of 1 becomes a local scale of 2.
    t->SetLocalScale(worldScale / muzzle->LossyScale());
}

// Gives null for a missing object, child or particle system; Paint accepts that, so a projectile
// without a trail still flies.
engine::ParticleSystem* TrailOf(engine::GameObject* go) {
    engine::Transform* t = go ? go->GetTransform()->Find("rockettrail") : nullptr;
    return t ? t->GetGameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void CharacterControllerr::CloneRocket(glm::vec3 dir, bool, bool haveTarget, glm::vec3 pos) {
    if (isSlow || Death || !Rocket) return;
    const float chest = DamageData ? DamageData->Chest : 1.f;
    const glm::vec3 from = Rocket->GetTransform()->Position();
    // 500 units take 0.5 seconds. A target at 100 units would take 0.1 and is held at 0.2, and one
    // at 5000 is cut from 5 seconds to 3.
    if (haveTarget) flyTime = std::clamp(glm::length(pos - from) / kRocketSpeed, kMinFlight, kMaxFlight);
    engine::GameObject* rocket =
        ObjectPool::Instance()->CreateObject(haveTarget ? "rocket" : "farrocket", Rocket.Get(), 0.f, false);
    if (!rocket) return;
    engine::Transform* t = rocket->GetTransform();
    // The muzzle is the clone object when there is one, else FirePoint; with neither,
    // PlaceAtMuzzle leaves the rocket where it is.
    engine::Transform* muzzle = clone       ? clone->GetTransform()
                                : FirePoint ? FirePoint->GetTransform()
                                            : nullptr;
    PlaceAtMuzzle(t, muzzle, glm::vec3(1.f));
    rockettrail = TrailOf(rocket);
    Paint(rockettrail.Get(), IAmFireDouble ? BuleColor : orangeColor);
    rocket->SetActive(true);
    // The rocket leaves the muzzle for BulletPool keeping its world pose, so turning the gun no
    // longer moves it.
    if (BulletPool) t->SetParent(BulletPool->GetTransform(), true);
    engine::Ref<engine::GameObject> ref = rocket;
    engine::Ref<engine::GameObject> burst = BoomParticle;
    if (haveTarget) {
        RocketDamage = BodyDamage * chest * (IAmFireDouble ? 2.f : 1.f);
        // The damage is copied for the callback, since a later shot may overwrite RocketDamage
        // while this rocket is in the air. A BodyDamage of 100 with a chest factor of 1 gives 200
        // under double fire.
        const float damage = RocketDamage;
        engine::Tweens::Move(t, pos, flyTime)
            .SetEase(engine::Ease::Linear)
            .SetTarget(rocket)
            .OnComplete([ref, burst, damage] {
                // The rocket may have been destroyed during the flight, so the Ref is tested
                // before its bomb is used.
                if (!ref) return;
                if (auto* bomb = ref->GetComponent<RocketBomb>()) bomb->Boom(burst.Get(), damage, true);
            });
        return;
    }
    const glm::vec3 forward = FirePoint ? FirePoint->GetTransform()->Forward() : glm::normalize(dir);
    engine::Tween move = engine::Tweens::Move(t, forward * kFarReach, kFarSeconds)
                             .SetEase(engine::Ease::Linear)
                             .SetTarget(rocket);
    StartRoutine(waitToCloseRokctFar(ref, move));
}

engine::Routine CharacterControllerr::waitToCloseRokctFar(engine::Ref<engine::GameObject> rocket,
                                                          engine::Tween rocketMove) {
    co_await engine::WaitSeconds(kSelfDestruct);
    // The flight stops first, so the blast stays where the rocket is. A rocket already gone or
    // switched off gets no second blast.
    rocketMove.Kill();
    if (!rocket || !rocket->ActiveSelf()) co_return;
    // The self-destruct is never doubled.
    const float chest = DamageData ? DamageData->Chest : 1.f;
    if (auto* bomb = rocket->GetComponent<RocketBomb>())
        bomb->Boom(BoomParticle.Get(), BodyDamage * chest, false);
}

void CharacterControllerr::FlamePulse() {
    // The flame and its sound are searched for beside the first pooled object, on the first pulse
    // that finds no FlamePar. Without a flame the pulse ends here and does no damage.
    if (!FlamePar && !CloneObjPool.empty() && CloneObjPool.front()) {
        if (engine::Transform* parent = CloneObjPool.front()->GetTransform()->Parent()) {
            if (engine::Transform* fire = parent->Find("Flame着火")) {
                FlamePar = fire->GetGameObject()->GetComponent<engine::ParticleSystem>();
                if (fire->ChildCount() > 0)
                    audioS = fire->GetChild(0)->GetGameObject()->GetComponent<engine::AudioSource>();
            }
        }
    }
    if (!FlamePar) return;
    Paint(FlamePar.Get(), IAmFireDouble ? BuleColor : flameColor);
    // Sound and light start together with the flame, not with each pulse; further pulses find it
    // playing and just renew the damage box.
    if (!FlamePar->IsPlaying()) {
        FlamePar->Play();
        if (audioS) audioS->Play();
        if (gunLight) gunLight->SetEnabled(true);
    }
    // Double fire alternates: double, single, double, ...
    FlameBei = !IAmFireDouble || FlameBei == 2 ? 1.f : 2.f;
    if (!FlameCube)
        if (engine::Transform* parent = FlamePar->GetTransform()->Parent())
            if (engine::Transform* cube = parent->Find("Cube"))
                FlameCube = cube->GetGameObject()->GetComponent<engine::BoxCollider>();
    if (!FlameCube) return;
    const float chest = DamageData ? DamageData->Chest : 1.f;
    // The box gets this pulse's damage before its collider is enabled, so the first contact
    // already counts with the new figures.
    if (auto* box = FlameCube->GetGameObject()->GetComponent<FlameCollision>())
        box->SetInfo(BodyDamage * chest * FlameBei, NowGun ? NowGun->ShotSpeed : ShotSpeed);
    FlameCube->SetEnabled(true);
    // Restarting the timer keeps an earlier pulse's close from cutting this window short.
    StopRoutine("waitToCloseFlameCube");
    StartRoutine("waitToCloseFlameCube", waitToCloseFlameCube());
}

engine::Routine CharacterControllerr::waitToCloseFlameCube() {
    co_await engine::WaitSeconds(kFlameWindow);
    if (FlameCube) FlameCube->SetEnabled(false);
}

void CharacterControllerr::CloseFlame() {
    if (ani) ani->SetBool("Wait", false);
    // The light is put out only where there is a flame, the same condition under which FlamePulse
    // lit it.
    if (FlamePar) {
        FlamePar->Stop();
        if (gunLight) gunLight->SetEnabled(false);
    }
    if (audioS) audioS->Stop();
    // The damage box closes at once instead of waiting for its timer.
    if (FlameCube) FlameCube->SetEnabled(false);
}

// Neither argument is used: the grenade follows the aim of TargetCamera, whether or not the ray
// hit something.
void CharacterControllerr::CloneLiuDan(glm::vec3, bool) {
    if (isSlow || Death || !LiuDan) return;
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(DBMusic::LiuDan);
    engine::Transform* t = LiuDan->GetTransform();
    engine::Transform* muzzle = clone       ? clone->GetTransform()
                                : FirePoint ? FirePoint->GetTransform()
                                            : nullptr;
    PlaceAtMuzzle(t, muzzle, glm::vec3(PropTemplates::LiuDanSize));
    LiudanTrial = TrailOf(LiuDan.Get());
    Paint(LiudanTrial.Get(), IAmFireDouble ? BuleColor : orangeColor);
    const float chest = DamageData ? DamageData->Chest : 1.f;
    LiuDanDamage = BodyDamage * chest * (IAmFireDouble ? 2.f : 1.f);
    auto* body = LiuDan->GetComponent<engine::Rigidbody>();
    // The same object is launched each time, so speed left from the last flight is cleared, here
    // and again once it is active.
    if (body) body->SetVelocity(glm::vec3(0.f));
    LiuDan->SetActive(true);
    if (BulletPool) t->SetParent(BulletPool->GetTransform(), true);
    if (body) body->SetVelocity(glm::vec3(0.f));
    engine::Transform* aim = TargetCamera ? TargetCamera->GetTransform() : GetTransform();
    // 12000 is the single launch push; the field is then set to 2000 as the starting value of the
    // steering force.
    lforw = 12000;
    if (body) body->AddForce((aim->Forward() + glm::vec3(0.08f, 0.f, 0.f)) * static_cast<float>(lforw));
    lforw = 2000;
    ldown = 100;
    engine::Ref<CharacterControllerr> self = this;
    // The forward force runs from 2000 to -100 in one second, so the push ends as a slight brake.
    engine::Tweens::Int([self] { return self ? self->lforw : 0; },
                        [self](int v) {
                            if (self) self->lforw = v;
                        },
                        -100, 1.f)
        .SetTarget(this);
    // The downward force grows from 100 to 500 in three seconds, and the end of this tween also
    // ends the steering routine.
    engine::Tweens::Int([self] { return self ? self->ldown : 0; },
                        [self](int v) {
                            if (self) self->ldown = v;
                        },
                        500, 3.f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->StopRoutine("LiuDanDown");
        });
    StopRoutine("LiuDanDown");
    StartRoutine("LiuDanDown", LiuDanDown(t));
    // The leading :: is needed because inside this class Grenade names the throwing method.
    if (auto* grenade = LiuDan->GetComponent<::Grenade>()) grenade->Boom(BoomParticle.Get(), LiuDanDamage);
}

// Steers the launched grenade: pushed along the aim, then pulled down ever harder.
engine::Routine CharacterControllerr::LiuDanDown(engine::Ref<engine::Transform> tt) {
    while (tt) {
        auto* body = tt->GetGameObject()->GetComponent<engine::Rigidbody>();
        engine::Transform* aim = TargetCamera ? TargetCamera->GetTransform() : GetTransform();
        if (body) {
            // The aim is read anew each frame, so turning the camera bends the path of a grenade
            // in flight.
            body->AddForce(aim->Forward() * static_cast<float>(lforw));
            body->AddForce(-aim->Up() * static_cast<float>(ldown));
        }
        co_await engine::NextFrame();
    }
}
