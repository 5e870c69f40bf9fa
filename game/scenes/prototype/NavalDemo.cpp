/*
 * Sets up a small sea battle in code: one ship tagged Player against two tagged Enemy, plus a
 * practice target under a bullet dropper. RegisterNavalTemplates supplies the bullet and the
 * particle bursts by key, and must run before anything instantiates them. BuildNavalDemo makes the
 * camera first, because the health bars look up the main camera as they are created. Ship wires
 * hull, turret mount, gun and controller together, and from then on the components run the fight.
 */
#include "scenes/prototype/NavalDemo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFactory.h"
#include "scenes/prototype/AllPaoTong.h"
#include "scenes/prototype/PaoTaiManager.h"
#include "scenes/prototype/PaoTongScript.h"
#include "scenes/prototype/ShipController.h"
#include "scenes/prototype/TargetScript.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
constexpr const char* kBullet = "Prefabs/Naval/Bullet";
constexpr const char* kHit = "Prefabs/Naval/Hit";
constexpr const char* kSink = "Prefabs/Naval/Sink";
constexpr const char* kFlash = "Prefabs/Naval/Flash";
constexpr const char* kBarrelName = "炮管xxxxxxxxxxxxxxxxxxxxx1";

// Makes a one-shot effect: no steady rate, just a single burst of count particles at time 0. It
// does not play by itself, so whoever creates a copy has to start it. Duration equals lifetime, so
// the system ends with its last particles. At speed 200 and a life of 0.6 s they fly about 120
// units.
GameObject* Burst(const std::string& name, const glm::vec4& colour, int count, float size, float life) {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = life;
    ps->startLifetime = life;
    ps->startSpeed = 200.f;
    ps->startSize = size;
    ps->startColor = colour;
    ps->rateOverTime = 0.f;
    ps->bursts.push_back({0.f, count});
    ps->coneAngle = 60.f;
    return go;
}

// Drops objects named exactly "Bullet" on the practice target, the only shots that hurt it.
class BulletDropper : public engine::Component {
public:
    float interval = 1.5f;
    glm::vec3 from{0.f};

protected:
    void Start() override { StartRoutine("Drop", Drop()); }

private:
    // Drops bullets until a copy cannot be made, which ends the routine for good.
    engine::Routine Drop() {
        for (;;) {
            co_await engine::WaitSeconds(interval);
            GameObject* b = engine::Templates::Instantiate(kBullet, from, glm::quat(1.f, 0.f, 0.f, 0.f));
            if (!b) co_return;
            // Set on each copy, so the name does not depend on what Instantiate calls it.
            b->SetName("Bullet");
            b->SetActive(true);
            // The bullet template has gravity off, so this speed stays constant. From 400 down to
            // the target's top at 125 the fall takes a little under half a second.
            if (auto* body = b->GetComponent<engine::Rigidbody>()) body->SetVelocity({0.f, -600.f, 0.f});
            // Clears away bullets that nothing else removed; with one every 1.5 s, no more than
            // four exist at a time.
            engine::Destroy(b, 5.f);
        }
    }
};

// Hangs a world-space bar over the holder and returns its slider, which the caller hands to the
// script that owns the hit points. As a child, the bar moves along with its holder.
engine::Slider* HealthBar(GameObject* holder, float height) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(holder->Name() + "Bar", {200.f, 30.f});
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetWorldCamera(engine::Camera::Main());
    GameObject* c = canvas->GetGameObject();
    // Parented without keeping the world position, since the local position is set on the next
    // line.
    c->GetTransform()->SetParent(holder->GetTransform(), false);
    c->GetTransform()->SetLocalPosition({0.f, height, 0.f});
    engine::Slider* s = engine::UIFactory::CreateSlider("HpSlider", c, {200.f, 24.f});
    // The slider works on a 0 to 1 scale, so 1 is a full bar.
    s->SetValue(1.f);
    return s;
}

// Builds a complete ship facing its goal. The mount is a child of the ship and the barrel a child
// of the mount, so turning the mount swings the gun without turning the hull.
GameObject* Ship(const std::string& name, const std::string& tag, GameObject* fleet, const glm::vec3& at,
                 const glm::vec3& goal, const glm::vec4& colour) {
    GameObject* ship = GameObject::Create(name, fleet);
    ship->SetTag(tag);
    ship->GetTransform()->SetPosition(at);
    // Comes after the position, because the direction is worked out from where the ship stands.
    ship->GetTransform()->LookAt(goal);
    auto* hull = ship->AddComponent<engine::BoxCollider>();
    hull->SetSize({140.f, 80.f, 420.f});
    auto* body = ship->AddComponent<engine::Rigidbody>();
    // Keeps gravity and impacts from pushing the ship; its movement is left to the controller.
    body->SetKinematic(true);
    // The visible hull is a child so the ship's own scale stays 1 for its parts.
    engine::AddPart(ship, PrimitiveType::Box, "Hull", colour, {0.f, 0.f, 0.f}, {140.f, 80.f, 420.f});

    // Uses the controller's own path constant, so the name and the lookup stay in step.
    GameObject* mount = GameObject::Create(ShipController::kMountPath, ship);
    mount->GetTransform()->SetLocalPosition({0.f, 70.f, 0.f});
    engine::AddPart(mount, PrimitiveType::Cylinder, "Base", {0.3f, 0.3f, 0.32f, 1.f}, {0.f, 0.f, 0.f},
                    {70.f, 30.f, 70.f});
    mount->AddComponent<AllPaoTong>();
    GameObject* barrel = GameObject::Create(kBarrelName, mount);
    barrel->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
    // The tube points along negative z to suit AllPaoTong, which turns the mount's back to its
    // target. At -110 with a length of 180 it reaches from -20 to -200.
    engine::AddPart(barrel, PrimitiveType::Box, "Tube", {0.2f, 0.2f, 0.22f, 1.f}, {0.f, 0.f, -110.f},
                    {16.f, 16.f, 180.f});
    GameObject* muzzle = GameObject::Create("StartPoint", barrel);
    // Lies 60 beyond the tube's end at -200, so shells start clear of the barrel.
    muzzle->GetTransform()->SetLocalPosition({0.f, 0.f, -260.f});
    // A sibling of the barrel, so both local positions are in the mount's space; 3 units on
    // positive z is a short kick away from the muzzle.
    GameObject* recoil = GameObject::Create("RecoilEnd", mount);
    recoil->GetTransform()->SetLocalPosition({0.f, 0.f, 3.f});
    auto* gun = barrel->AddComponent<PaoTongScript>();
    gun->StartPoint = muzzle;
    gun->TargetPos = recoil;
    gun->FireEffect = kFlash;
    gun->EffectTime = 0.5f;
    gun->BulletNum = 200;
    gun->ShootSpeed = 75000;

    // Belongs to the fleet rather than the ship; as a child of the ship it would move along and
    // never be reached.
    GameObject* target = GameObject::Create(name + "TargetPos", fleet);
    target->GetTransform()->SetPosition(goal);
    auto* ctl = ship->AddComponent<ShipController>();
    ctl->TargetPos = target;
    ctl->AllPaoTong = mount;
    ctl->MoveSpeed = 300.f;
    ctl->HpSlider = HealthBar(ship, 160.f);
    ctl->Hp = 100.f;
    ctl->DieEffect = kSink;
    ctl->DieEffectTime = 2.f;
    ctl->CollisionEffect = kHit;
    ctl->EffectTime = 1.f;
    ctl->radius = 3500.f;
    ctl->Bullet = kBullet;
    ctl->MaxTime = 1.6f;
    ctl->FireStartTime = 2.f;
    return ship;
}
}  // namespace

// Registers the four prefabs under the keys used by the ships, the practice target and the
// dropper.
void RegisterNavalTemplates() {
    engine::Templates::Register(kBullet, [] {
        GameObject* b = engine::CreatePrimitive(PrimitiveType::Sphere, "Bullet", {1.f, 0.85f, 0.3f, 1.f});
        b->GetTransform()->SetLocalScale({20.f, 20.f, 20.f});
        b->AddComponent<engine::SphereCollider>();
        auto* body = b->AddComponent<engine::Rigidbody>();
        // Shots keep the velocity they are given instead of curving down.
        body->SetUseGravity(false);
        return b;
    });
    engine::Templates::Register(kHit, [] { return Burst("Hit", {1.f, 0.6f, 0.1f, 1.f}, 30, 25.f, 0.6f); });
    engine::Templates::Register(kSink, [] { return Burst("Sink", {0.3f, 0.3f, 0.3f, 1.f}, 60, 60.f, 2.f); });
    engine::Templates::Register(kFlash, [] {
        return Burst("Flash", {1.f, 0.9f, 0.5f, 1.f}, 12, 18.f, 0.3f);
    });
}

void BuildNavalDemo(engine::Scene&) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 10.f;
    cam->farClipPlane = 40000.f;
    camObj->GetTransform()->SetPosition({1900.f, 1500.f, -2600.f});
    camObj->GetTransform()->LookAt({-300.f, 0.f, 0.f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50.f, -30.f, 0.f});

    GameObject* sea = engine::CreatePrimitive(PrimitiveType::Box, "Sea", {0.12f, 0.3f, 0.5f, 1.f});
    sea->GetTransform()->SetPosition({0.f, -60.f, 0.f});
    sea->GetTransform()->SetLocalScale({12000.f, 10.f, 12000.f});

    GameObject* fleet = GameObject::Create("Fleet");
    // The tags decide who fights whom through OpposingTag. Alpha and Bravo start about 3795 apart,
    // outside the radius of 3500 set in Ship, and their goals are only about 1487 apart, so
    // sailing brings them into range.
    Ship("Alpha", "Player", fleet, {0.f, 0.f, -1800.f}, {0.f, 0.f, -700.f}, {0.75f, 0.75f, 0.8f, 1.f});
    Ship("Bravo", "Enemy", fleet, {-1200.f, 0.f, 1800.f}, {-500.f, 0.f, 700.f}, {0.6f, 0.25f, 0.2f, 1.f});
    Ship("Charlie", "Enemy", fleet, {1200.f, 0.f, 1800.f}, {500.f, 0.f, 700.f}, {0.6f, 0.25f, 0.2f, 1.f});

    // Gets neither fleet tag, so the turrets do not pick it as an enemy.
    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({-2000.f, 50.f, -600.f});
    engine::AddPart(target, PrimitiveType::Box, "Board", {0.9f, 0.9f, 0.9f, 1.f}, {0.f, 0.f, 0.f},
                    {150.f, 150.f, 150.f});
    target->AddComponent<engine::BoxCollider>()->SetSize({150.f, 150.f, 150.f});
    target->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* ts = target->AddComponent<TargetScript>();
    ts->CollisionEffect = kHit;
    ts->EffectTime = 1.f;
    ts->DieEffect = kSink;
    ts->DieEffectTime = 2.f;
    ts->Hp = 50.f;
    ts->HpSlider = HealthBar(target, 150.f);
    auto* dropper = GameObject::Create("Dropper")->AddComponent<BulletDropper>();
    // Same x and z as the target and 350 above its centre, so the bullets fall straight onto it.
    dropper->from = {-2000.f, 400.f, -600.f};

    GameObject::Create("PaoTaiManager")->AddComponent<PaoTaiManager>();
}
