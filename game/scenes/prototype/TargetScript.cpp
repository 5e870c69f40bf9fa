/*
 * Lets a fixed target take hits and die. OnCollisionEnter starts ChangeHp, which drains Hp through
 * the shared LoseHealth; when health runs out, DeathStep spawns the death effect and EnemyDie
 * later removes both effect and target. Update only turns the health bar to the camera.
 */
#include "scenes/prototype/TargetScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "scenes/prototype/NavalEffects.h"

void TargetScript::Start() {
    Die = false;
    // Full health for the bar's ratio, so Hp has to be set before Start runs.
    TotalHp = Hp;
    // Looked up once, so a later change of main camera does not reach the health bar.
    mainCamera = engine::Camera::Main();
}

void TargetScript::Update() {
    if (engine::Slider* bar = HpSlider.Get())
        if (engine::Camera* cam = mainCamera.Get())
            bar->GetTransform()->SetRotation(cam->GetTransform()->Rotation());
}

void TargetScript::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    // Barrel shots are renamed "Bullet-<ship name>" when fired, so they do not count here.
    if (!other || other->Name() != "Bullet") return;
    StartRoutine(ChangeHp(10.f));
    if (engine::GameObject* fx = NavalEffects::Spawn(CollisionEffect, other->GetTransform()->Position(),
                                                     glm::quat(1.f, 0.f, 0.f, 0.f)))
        StartRoutine(RecoverEffect(fx));
    engine::Destroy(other);
}

engine::Routine TargetScript::ChangeHp(float reduceHp) {
    return NavalEffects::LoseHealth(reduceHp, Hp, TotalHp, Die, HpSlider, [this] { DeathStep(); });
}

void TargetScript::DeathStep() {
    engine::Log::Info("该死了");
    engine::Trace("target " + GetGameObject()->Name() + " died");
    if (engine::GameObject* fx =
            NavalEffects::Spawn(DieEffect, GetTransform()->Position(), glm::quat(1.f, 0.f, 0.f, 0.f)))
        StartRoutine(EnemyDie(fx));
    // Stops other hits that are still draining from starting a second death.
    Die = true;
}

engine::Routine TargetScript::EnemyDie(engine::Ref<engine::GameObject> effect) {
    // The target stays in place for this time, measured in seconds, where a dying ship counts
    // frames and sinks.
    co_await engine::WaitSeconds(DieEffectTime);
    if (engine::GameObject* fx = effect.Get()) engine::Destroy(fx);
    engine::Destroy(GetGameObject());
}

engine::Routine TargetScript::RecoverEffect(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitSeconds(EffectTime);
    if (engine::GameObject* fx = effect.Get()) engine::Destroy(fx);
}
