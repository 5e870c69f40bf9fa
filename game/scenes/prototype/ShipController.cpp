/*
 * Drives a ship from sailing to sinking. Start stores full health, finds the turret parts by path
 * and starts the voyage, while Update keeps the health bar facing the camera and copies the ship's
 * settings to mount and barrel. A foreign bullet starts ChangeHp, which drains Hp through the
 * shared LoseHealth; at zero that calls DeathStep, which spawns the death effect and starts
 * EnemyDie. Die is the flag that keeps the death from running twice.
 */
#include "scenes/prototype/ShipController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "scenes/SceneMath.h"
#include "scenes/prototype/AllPaoTong.h"
#include "scenes/prototype/NavalEffects.h"
#include "scenes/prototype/PaoTongScript.h"

namespace {
// "Bullet-A" gives {"Bullet", "A"} and "Bullet" gives {"Bullet"}. Even an empty string yields one
// empty part, so the first element can be read without a size test.
std::vector<std::string> SplitAtDash(const std::string& s) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = s.find('-', from);
        // Without a further dash, at is npos and the count is larger than what remains, so substr
        // takes the rest of the string.
        parts.push_back(s.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}
}  // namespace

void ShipController::Start() {
    // Must be taken before any damage, as the health bar shows Hp divided by this value.
    TotalHp = Hp;
    engine::Transform* t = GetTransform();
    if (engine::Transform* m = t->Find(kMountPath)) PaoTai = m->GetGameObject();
    if (engine::Transform* b = t->Find(kBarrelPath)) PaoGuan = b->GetGameObject();
    StartRoutine("MoveToTarget", MoveToTarget());
}

engine::Routine ShipController::MoveToTarget() {
    if (!TargetPos) co_return;
    for (;;) {
        engine::GameObject* target = TargetPos.Get();
        if (!target) co_return;
        engine::Transform* t = GetTransform();
        // Read again on each pass, so the ship follows a target that moves.
        const glm::vec3 goal = target->GetTransform()->Position();
        if (SceneMath::Same(t->Position(), goal)) co_return;
        // A fixed step per rendered frame, whatever the frame time.
        t->SetPosition(
            SceneMath::MoveTowards(t->Position(), goal, MoveSpeed * engine::Time::FixedDeltaTime()));
        t->LookAt(goal);
        co_await engine::NextFrame();
    }
}

void ShipController::Update() {
    if (engine::Slider* bar = HpSlider.Get())
        if (engine::Camera* cam = engine::Camera::Main())
            bar->GetTransform()->SetRotation(cam->GetTransform()->Rotation());
    // Compared every frame, so a setting changed on the ship during play still reaches the turret,
    // and values set on the turret itself are overwritten.
    if (engine::GameObject* mount = PaoTai.Get())
        if (auto* m = mount->GetComponent<::AllPaoTong>()) {
            if (m->radius != radius) m->radius = radius;
            if (m->FireStartTime != FireStartTime) m->FireStartTime = FireStartTime;
        }
    if (engine::GameObject* barrel = PaoGuan.Get())
        if (auto* b = barrel->GetComponent<PaoTongScript>()) {
            if (b->Bullet != Bullet) b->Bullet = Bullet;
            if (b->MaxTime != MaxTime) b->MaxTime = MaxTime;
            // The shortest pause is half the longest: a MaxTime of 4 makes the barrel wait 2 to 4
            // s between cycles.
            if (b->ShootTime != MaxTime * 0.5f) b->ShootTime = MaxTime * 0.5f;
        }
}

void ShipController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    aa = SplitAtDash(other->Name());
    // A bare "Bullet" has no owner part: it is not a shot of either side.
    if (aa.size() < 2 || aa[0] != "Bullet" || aa[1] == GetGameObject()->Name()) return;
    // The loss is spread over frames, so a second hit can start while this one is still draining.
    StartRoutine(ChangeHp(10.f));
    if (engine::GameObject* fx = NavalEffects::Spawn(CollisionEffect, other->GetTransform()->Position(),
                                                     glm::quat(1.f, 0.f, 0.f, 0.f)))
        StartRoutine(RecoverEffect(fx));
    engine::Destroy(other);
}

// The routine keeps references to this ship's fields and a lambda holding this, so it must not
// outlive the ship.
engine::Routine ShipController::ChangeHp(float reduceHp) {
    return NavalEffects::LoseHealth(reduceHp, Hp, TotalHp, Die, HpSlider, [this] { DeathStep(); });
}

void ShipController::DeathStep() {
    engine::Log::Info("该死了");
    engine::Trace("ship " + GetGameObject()->Name() + " died");
    if (engine::GameObject* fx =
            NavalEffects::Spawn(DieEffect, GetTransform()->Position(), glm::quat(1.f, 0.f, 0.f, 0.f)))
        StartRoutine(EnemyDie(fx));
    // LoseHealth sees this through its reference and will not call DeathStep again.
    Die = true;
}

engine::Routine ShipController::EnemyDie(engine::Ref<engine::GameObject> effect) {
    float count = 0.f;
    if (engine::Slider* bar = HpSlider.Get()) bar->GetGameObject()->SetActive(false);
    for (;;) {
        // Counted per frame, so the sinking lasts DieEffectTime / 0.02 frames.
        count += 0.02f;
        // Tested before the move, so the last pass only cleans up. With a DieEffectTime of 2 the
        // ship sinks for about 100 frames at 0.15 each, roughly 15 units.
        if (count >= DieEffectTime) {
            if (engine::GameObject* fx = effect.Get()) engine::Destroy(fx);
            engine::Destroy(GetGameObject());
            count = 0.f;
            co_return;
        }
        GetTransform()->SetPosition(GetTransform()->Position() - glm::vec3(0.f, 0.15f, 0.f));
        co_await engine::NextFrame();
    }
}

engine::Routine ShipController::RecoverEffect(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitSeconds(EffectTime);
    // The Ref is resolved after the wait, since the effect may have been destroyed in the
    // meantime.
    if (engine::GameObject* fx = effect.Get()) engine::Destroy(fx);
}
