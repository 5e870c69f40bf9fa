/*
 * Runs a barrel as a chain of routines. Start records the rest position and launches Shoot, which
 * on each cycle fires if the ship two levels up has a NowEnemy, then starts the recoil. Move1
 * slides the barrel to TargetPos and hands over to Move2, which brings it back to startPos. Each
 * bullet and muzzle effect gets its own timed cleanup routine.
 */
#include "scenes/prototype/PaoTongScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/SceneMath.h"
#include "scenes/prototype/NavalEffects.h"
#include "scenes/prototype/ShipController.h"

void PaoTongScript::Start() {
    startPos = GetTransform()->LocalPosition();
    // The bullet is a template here; there is no scene copy of it to hide.
    StartRoutine("Shoot", Shoot());
}

// The loop ends on shots fired, not on cycles: without an enemy the barrel still recoils and
// waits, but shots stays where it is.
engine::Routine PaoTongScript::Shoot() {
    while (shots < BulletNum) {
        engine::GameObject* mount = GetGameObject()->Parent();
        engine::GameObject* shipObj = mount ? mount->Parent() : nullptr;
        ShipController* ship = shipObj ? shipObj->GetComponent<ShipController>() : nullptr;
        if (ship && ship->NowEnemy) Fire();
        StartRoutine(Move1());
        co_await engine::WaitSeconds(engine::Random::RangeFloat(ShootTime, MaxTime));
    }
}

// Relies on Shoot having found both the mount and the ship, since their pointers are used here
// without another test.
void PaoTongScript::Fire() {
    engine::GameObject* muzzle = StartPoint.Get();
    engine::GameObject* mount = GetGameObject()->Parent();
    engine::GameObject* shipObj = mount->Parent();
    if (!muzzle) return;
    engine::Transform* mt = muzzle->GetTransform();
    engine::GameObject* bullet = engine::Templates::Instantiate(Bullet, mt->Position(), mt->Rotation());
    if (!bullet) return;
    // Counted only once the bullet exists, so a missing muzzle or template uses up no shot.
    ++shots;
    bullet->SetActive(true);
    StartRoutine(LimitRecoverObj(bullet));
    // ShipController splits this name at the dash to tell whose shot it is, so the format must
    // stay in step with its collision test.
    bullet->SetName("Bullet-" + shipObj->Name());
    rd = bullet->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rd.Get())
        body->AddForce(-mt->Forward() * 100.f * engine::Time::FixedDeltaTime() *
                       static_cast<float>(ShootSpeed));
    glm::vec3 e = mount->GetTransform()->EulerAngles();
    // The effect hangs under the ship's parent rather than the ship, so it stays behind while the
    // ship sails on.
    engine::Transform* fleet = shipObj->GetTransform()->Parent();
    if (engine::GameObject* fx = NavalEffects::Spawn(
            FireEffect, mt->Position(), engine::Transform::EulerToQuat({e.x, e.y - 90.f, e.z}), fleet))
        StartRoutine(RecoverEffect(fx));
}

engine::Routine PaoTongScript::Move1() {
    for (;;) {
        engine::GameObject* end = TargetPos.Get();
        if (!end) co_return;
        engine::Transform* t = GetTransform();
        const glm::vec3 goal = end->GetTransform()->LocalPosition();
        if (SceneMath::Same(t->LocalPosition(), goal)) break;
        // Moves out at 2 units a second; Move2 returns at 1, half as fast.
        t->SetLocalPosition(
            SceneMath::MoveTowards(t->LocalPosition(), goal, 2.f * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    StartRoutine(Move2());
}

engine::Routine PaoTongScript::Move2() {
    for (;;) {
        engine::Transform* t = GetTransform();
        if (SceneMath::Same(t->LocalPosition(), startPos)) co_return;
        t->SetLocalPosition(SceneMath::MoveTowards(t->LocalPosition(), startPos, engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
}

engine::Routine PaoTongScript::RecoverEffect(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitSeconds(EffectTime);
    if (engine::GameObject* fx = effect.Get()) engine::Destroy(fx);
}

engine::Routine PaoTongScript::LimitRecoverObj(engine::Ref<engine::GameObject> bullet) {
    co_await engine::WaitSeconds(5.0);
    // The bullet may already be gone, because a ship it hits destroys it at once.
    if (engine::GameObject* b = bullet.Get()) engine::Destroy(b);
}
