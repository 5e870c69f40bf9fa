// What the player sees of a shot besides the muzzle flash: tracers, marks and sparks where they
// land, the camera and gun kick, and the kill camera that follows the last zombie's bullet.
#include <glm/gtx/quaternion.hpp>

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/DBMusic.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Tweens;

namespace {
constexpr float kTracerSpeed = 2400.f;
// waitToSetTrailTime compares its argument with 2 to recognise the kill shot, so a change to this
// value must be made there too or the kill shot loses its longer trail.
constexpr float kKillShotSeconds = 2.f;
constexpr float kMarkLifetime = 2.f;
constexpr float kSparkLifetime = 0.5f;

engine::TrailRenderer* TrailOf(GameObject* go) {
    return go->GetComponentInChildren<engine::TrailRenderer>(true);
}

void PlayParticles(GameObject* go) {
    if (auto* p = go->GetComponentInChildren<engine::ParticleSystem>(true)) p->Play();
}

// Re-parents keeping the world scale, so pooled copies do not compound the rig's scale.
void PutUnder(Transform* t, Transform* parent, const glm::vec3& local) {
    t->SetParent(parent, true);
    t->SetLocalPosition(local);
}

void Sound(DBMusic music, GameObject* where) {
    AudioMananger::GetAudioMananger()->SoundPlay(music, 1.f, where);
}
}  // namespace

// Launches one tracer from the muzzle. A hit moves it to pos and calls Arrive at the end, a miss
// sends it far ahead with no landing, and a kill shot flies slowly with the camera following.
// Nothing is launched while isSlow is set.
void CharacterControllerr::CloneBullet(glm::vec3 pos, bool isZombieHit, bool haveTarget) {
    if (isSlow || Death || !BulletPool) return;
    const bool killShot = SlowPath && haveTarget;
    // Each lifetime outlasts its flight: 3 seconds for the 2-second kill shot, 0.2 for a hit that
    // flies at most 0.1, and 2 for a miss that flies at most 10 * 0.1 = 1.
    const float life = haveTarget ? (killShot ? 3.f : 0.2f) : 2.f;
    GameObject* tracer =
        ObjectPool::Instance()->CreateObject(haveTarget ? "bullet" : "farbullet", Bullet, life, true);
    if (!tracer) return;
    Transform* t = tracer->GetTransform();
    Transform* muzzle = clone ? clone->GetTransform() : FirePoint->GetTransform();
    // Placed under the muzzle to take its position and direction, then moved to BulletPool further
    // down with its world position kept, so the tracer does not swing along with the gun in
    // flight.
    PutUnder(t, muzzle, glm::vec3(0.f));
    t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    engine::TrailRenderer* trail = TrailOf(tracer);
    if (trail) {
        const glm::vec4 colour = IAmFireDouble ? BuleColor : YellowTrail;
        if (trail->startColor != colour) trail->startColor = colour;
    }
    t->SetParent(BulletPool->GetTransform(), true);
    tracer->SetActive(true);
    // At 2400 units a second, 120 units take 0.05 seconds. The limits keep the flight visible up
    // close, where 24 units would take 0.01 and become 0.02, and short at a distance, where 1200
    // units would take 0.5 and become 0.1.
    flyTime = glm::clamp(glm::length(t->Position() - pos) / kTracerSpeed, 0.02f, 0.1f);

    // This ray's own landing: later rays of the same shot overwrite the shared records.
    TracerHit landing{hit.gameObject, hit.point, hit.normal, NowTag, HoleName, isZombieHit};
    // The completion callbacks hold these references and test both, so a landing is skipped if the
    // tracer or the hero has gone before the flight ends.
    Ref<GameObject> ref = tracer;
    Ref<CharacterControllerr> self = this;
    if (SlowPath) {
        // The damage overlay hides its numbers on HelpCanvas.
        MediumManager::Instance()->IAmWinner = true;
        EventCenter::Broadcast(EventTypeEnum::HelpCanvas);
        StartRoutine(waitToSetTrailTime(trail, kKillShotSeconds));
        // Releases the trigger, and the isSlow flag set next makes CanFire and further tracers
        // refuse, so automatic fire does not go on under the kill camera.
        UpHand();
        isSlow = true;
        if (BulletTrailPar) {
            Transform* bt = BulletTrailPar->GetTransform();
            bt->SetParent(t, false);
            bt->SetLocalPosition(glm::vec3(0.f));
            bt->SetLocalScale(glm::vec3(0.3f));
            BulletTrailPar->SetActive(true);
        }
        // Unscaled because SlowCameraMove halves the time scale and waitToSeeTarget then lowers it
        // to 0.1. On scaled time the 2-second flight would stretch with them.
        Tweens::Move(t, pos, kKillShotSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaled()
            .OnComplete([self, ref, landing] {
                if (self && ref) self->Arrive(ref, landing, true);
            });
        return;
    }
    if (haveTarget) {
        Tweens::Move(t, pos, flyTime).SetEase(engine::Ease::Linear).OnComplete([self, ref, landing] {
            if (self && ref) self->Arrive(ref, landing, false);
        });
    } else {
        // The end point is measured from the world origin, not from the muzzle. At 400000 units
        // out, the muzzle's own offset hardly changes the direction of flight.
        const glm::vec3 far = FirePoint->GetTransform()->Forward() * 400000.f;
        Tweens::Move(t, far, 10.f * flyTime).SetEase(engine::Ease::Linear);
    }
    StartRoutine(waitToSetTrailTime(trail, flyTime));
}

// Ends a tracer's flight: a spark on a zombie, or a mark chosen by tag elsewhere. For the kill
// shot it also undoes the slow motion and lets the waiting damage through.
void CharacterControllerr::Arrive(Ref<GameObject> tracer, const TracerHit& landing, bool slow) {
    Transform* t = tracer->GetTransform();
    if (landing.isZombie)
        CloneFourStarPar(t->Position());
    else {
        // CloneGameobject and PlaceMark read the tag, object and normal from this field rather
        // than from their arguments, so it has to be filled before the call.
        arriving_ = landing;
        CloneGameobject(t->Position(), landing.holeName, kMarkLifetime, t,
                        BulletPool ? BulletPool->GetTransform() : nullptr, glm::vec3(0.f));
    }
    if (!slow) return;
    // Stopped before the time scale is restored below, because that routine sets the scale to 0.1
    // again on each frame once its slow-down has begun.
    StopRoutine("waitToSeeTarget");
    if (BulletTrailPar) {
        Transform* bt = BulletTrailPar->GetTransform();
        // Taken off the tracer before the tracer is switched off, otherwise the particles still in
        // the air would disappear with their parent.
        if (BulletPool) bt->SetParent(BulletPool->GetTransform(), true);
        bt->SetLocalScale(glm::vec3(0.3f));
        if (auto* p = BulletTrailPar->GetComponentInChildren<engine::ParticleSystem>(true)) p->Stop();
    }
    if (ZombieBloodBoomPar) {
        Transform* bt = ZombieBloodBoomPar->GetTransform();
        bt->SetPosition(t->Position());
        bt->SetLocalScale(bt->LocalScale() * 2.f);
        ZombieBloodBoomPar->SetActive(true);
    }
    engine::Time::SetTimeScale(1.f);
    Sound(DBMusic::LastShot, nullptr);
    tracer->SetActive(false);
    // Releases waitToSetDamage, which has been holding the last zombie's damage until this moment.
    SlowPath = false;
}

// Shows the trail for the length of the flight and then resets it for the next use of the pooled
// tracer. The kill shot, recognised by its 2 seconds, leaves a trail of 0.2 seconds; the others
// leave 0.04.
engine::Routine CharacterControllerr::waitToSetTrailTime(Ref<engine::TrailRenderer> trail, float seconds) {
    if (!trail) co_return;
    trail->time = seconds == 2.f ? 0.2f : 0.04f;
    trail->SetEnabled(true);
    trail->startWidth = 1.f;
    trail->endWidth = 0.1f;
    co_await engine::WaitSeconds(seconds);
    // Tested again because the tracer can be destroyed during the wait.
    if (!trail) co_return;
    trail->time = 0.f;
    trail->SetEnabled(false);
    // Drops the recorded points, so a reused tracer does not draw a streak from its old landing
    // place to the muzzle.
    trail->Clear();
}

void CharacterControllerr::PlaceMark(GameObject* mark, Transform* parent, Transform* parent2,
                                     glm::vec3 zero) {
    Hole = mark;
    Transform* t = mark->GetTransform();
    // The mark first goes under the tracer at the given offset, which puts it where the bullet
    // stopped. The move to parent2 below keeps that world position, so the mark stays behind when
    // the tracer is reused.
    if (parent) PutUnder(t, parent, zero);
    // A zero normal cannot be normalised, so +Z stands in for it. The rotation below turns the
    // mark's +Z axis onto the surface normal, which makes it lie flat.
    const glm::vec3 normal =
        glm::length(arriving_.normal) > 0 ? glm::normalize(arriving_.normal) : glm::vec3(0, 0, 1);
    t->SetRotation(glm::rotation(glm::vec3(0.f, 0.f, 1.f), normal));
    if (parent2) t->SetParent(parent2, true);
    mark->SetActive(true);
    PlayParticles(mark);
}

// Picks the mark and its sound from the tag of the landing stored by Arrive; a tag not listed here
// leaves no mark. The position argument is unnamed and unused, as the place comes from parent and
// zero.
void CharacterControllerr::CloneGameobject(glm::vec3, const std::string& name, float lifetime,
                                           Transform* parent, Transform* parent2, glm::vec3 zero) {
    auto* pool = ObjectPool::Instance();
    const std::string& tag = arriving_.tag;
    GameObject* where = arriving_.object.Get();
    if (tag == "Earth" || tag == "Wooden" || tag == "Iron") {
        const TemplateAsset& from = tag == "Earth"    ? EarthBulletHole
                                    : tag == "Wooden" ? WoodenBulletHole
                                                      : IronBulletHole;
        GameObject* mark = pool->CreateObject(name, from, lifetime, true);
        if (!mark) return;
        Sound(tag == "Earth"    ? DBMusic::hit_rock
              : tag == "Wooden" ? DBMusic::hit_wood
                                : DBMusic::hit_metal,
              where);
        PlaceMark(mark, parent, parent2, zero);
    } else if (tag == "Deauflt") {
        if (GameObject* mark = pool->CreateObject(name, EarthBulletHole, lifetime, true))
            PlaceMark(mark, parent, parent2, zero);
    } else if (tag == "Weapon") {
        // Only on a weapon the zombie still holds; a dropped one lost its tag.
        if (!where || !where->CompareTag("Weapon")) return;
        GameObject* mark = pool->CreateObject("weapon", WoodenBulletHole, lifetime, true);
        if (!mark) return;
        Sound(DBMusic::hit_wood, where);
        // The weapon itself becomes the final parent, so the mark moves along with it rather than
        // hanging in the air.
        PlaceMark(mark, parent, where->GetTransform(), zero);
    }
}

// Shows a hit spark for weapons 24 to 27, each from its own pool key and template. With other
// weapons a zombie hit shows nothing here.
void CharacterControllerr::CloneFourStarPar(glm::vec3 Pos) {
    const TemplateAsset* from = nullptr;
    const char* key = nullptr;
    switch (MainWeaponId) {
        case 24:
            from = &M3S90Par, key = "M3S90";
            break;
        case 25:
            from = &M4A1Par, key = "M4A1";
            break;
        case 26:
            from = &AK47Par, key = "AK47";
            break;
        case 27:
            from = &AWMPar, key = "AWM";
            break;
        default:
            return;
    }
    GameObject* spark = ObjectPool::Instance()->CreateObject(key, *from, kSparkLifetime, true);
    if (!spark) return;
    if (BulletPool) spark->GetTransform()->SetParent(BulletPool->GetTransform(), true);
    // Set after the change of parent, as a world position, so the spark sits on the hit wherever
    // the pool's object is.
    spark->GetTransform()->SetPosition(Pos);
    spark->SetActive(true);
    PlayParticles(spark);
}

namespace {
// Rewrites the z angle alone, leaving pitch and yaw for aiming and recoil.
void SetRoll(Transform* t, float roll) {
    glm::vec3 e = t->LocalEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, roll});
}
void AddRoll(Transform* t, float roll) {
    glm::vec3 e = t->LocalEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, e.z + roll});
}
}  // namespace

// Rolls the camera and the gun model for one shot, then hands over to the routines that bring them
// back. The roll is halved for the gun and quartered for the camera when not zoomed, and only then
// does the crosshair spread.
void CharacterControllerr::CameraShake() {
    if (!FpsCamera || !NowWeapon) return;
    float v = a;
    if (v < 0)
        v += 0.001f;
    else if (v > 0)
        v -= 0.001f;
    // The value is first moved 0.001 towards zero, and index flips sign on each call, so shots
    // lean to alternate sides. Starting from 0.5 with an index of 1 the roll is 0.499;
    // CameraStopShake restores the start value, and the next shot gives -0.499.
    a = v * index;
    index = -index;
    Transform* cam = FpsCamera->GetTransform();
    Transform* model = NowWeapon->GetTransform();
    // Whatever is left of the last kick is removed first, so rapid shots do not add their rolls
    // together.
    SetRoll(model, 0);
    SetRoll(cam, 0);
    if (IsZoom) {
        AddRoll(cam, a);
        AddRoll(model, WeaponShakeIndex);
        b += 0.02f;
        FpsCamera->fieldOfView = std::min(b, 60.f);
    } else {
        AddRoll(cam, a * 0.25f);
        AddRoll(model, WeaponShakeIndex * 0.5f);
        SetTargetMove(TargetMoveIndex);
        c += 0.01f;
        FpsCamera->fieldOfView = std::min(c, 70.f);
    }
    waittoSetFireEffect();
    CameraStopShake();
}

// Begins the return from a kick and puts the shake values back to their starting ones. It is
// called after each shot, on release and when a reload starts, so it must cope with tweens still
// running.
void CharacterControllerr::CameraStopShake() {
    // Has to be 0 before the routine starts: waitToRecoverTweenMove takes any other value to mean
    // a recovery is under way and ends after one frame.
    rectime = 0;
    StopRoutine("waitToRecoverTweenMove");
    StartRoutine("waitToRecoverTweenMove", waitToRecoverTweenMove());
    doFpsRotate.Kill();
    doNowWeapenRotate.Kill();
    FieldofView.Kill();
    if (FpsCamera) {
        // A zoomed hero who is not reloading gets 60 at once; otherwise the view eases to 70 over
        // 0.3 seconds.
        if (status != Status::reload && IsZoom)
            FpsCamera->fieldOfView = 60.f;
        else
            SetZoomDeepth(70.f, 0.3f);
    }
    xadd = 0;
    a = targetA;
    b = targetB;
    c = targetC;
    // Takes the present pitch and yaw as part of the target and brings only the roll to zero.
    auto unroll = [](Transform* t, float seconds) {
        glm::vec3 e = t->LocalEulerAngles();
        return Tweens::LocalRotate(t, {e.x, e.y, 0.f}, seconds);
    };
    if (FpsCamera) doFpsRotate = unroll(FpsCamera->GetTransform(), 0.1f);
    if (NowWeapon) doNowWeapenRotate = unroll(NowWeapon->GetTransform(), 0.1f);
}

// Hides the HUD, slows time and sends the kill camera towards the hit. The HUD and time changes
// happen even without a SlowCamera; Arrive is what restores the time scale.
void CharacterControllerr::SlowCameraMove(Transform* tf, glm::vec3 pos) {
    if (TargetCanvas) TargetCanvas->SetActive(false);
    if (targetCanvasCamera) targetCanvasCamera->SetActive(false);
    EventCenter::Broadcast(EventTypeEnum::CloseButtonPanel, false);
    Sound(DBMusic::LastShot, nullptr);
    engine::Time::SetTimeScale(0.5f);
    if (!SlowCamera) return;
    Transform* cam = SlowCamera->GetTransform();
    if (BulletPool) cam->SetParent(BulletPool->GetTransform(), true);
    // Runs without an end of its own, turning the camera to the zombie until Arrive stops it by
    // this name.
    StartRoutine("waitToSeeTarget", waitToSeeTarget(tf));
    const float r = engine::Random::RangeFloat(-30.f, 30.f);
    // Subtracting negative offsets puts the camera 30 above pos and 90 further along +Z. With r =
    // 10 and a hit at (0, 0, 0) it travels to (-10, 30, 90), taking as long as the bullet does.
    Tweens::Move(cam, pos - glm::vec3(r, -30.f, -90.f), kKillShotSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUnscaled()
        .SetDelay(0.02f);
    SlowCamera->SetActive(true);
}
