/*
 * Builds the demo's grenade, explosion, ammunition box and mace from primitives and components,
 * and either registers them as templates or places them in the world. RegisterFPDemoItemTemplates
 * only stores factories under path strings; the thrower and the grenade's effect field later refer
 * to them by those strings. A press of "Grenade" leads through a ray cast to a grenade instance
 * that carries the explosion's path, and the explosion removes itself. BuildFPDemoItems also
 * places the shotgun pick-up that the player code registers, so registration has to come before
 * building.
 */
#include "fpframework/demo/FPDemoItems.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "fpframework/ai/AIHealth.h"
#include "fpframework/demo/FPDemoCombat.h"
#include "fpframework/demo/FPDemoReport.h"
#include "fpframework/input/UInput.h"
#include "fpframework/weapons/FPInventory.h"
#include "fpframework/weapons/Grenade.h"
#include "fpframework/weapons/MeleeWeapon.h"
#include "fpframework/weapons/PickUpItem.h"

namespace Korvane {

namespace {
using engine::GameObject;
using engine::PrimitiveType;

const char* const kGrenade = "Prefabs/Korvane/Grenade";
const char* const kExplosion = "Prefabs/Korvane/Explosion";
const char* const kRifleAmmo = "Prefabs/Korvane/RifleAmmo";
const char* const kPrefix = "Press F to pick up ";

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Audio/Korvane/" + name);
}

// The flash of an explosion: a ball that swells and goes, with a burst of sparks.
class ExplosionFlash : public engine::Component {
protected:
    void Start() override {
        FPDemoReport::Print("grenade exploded");
        if (auto* a = GetComponent<engine::AudioSource>()) a->PlayOneShot(Clip("Explosion"));
    }
    void Update() override {
        age_ += engine::Time::DeltaTime();
        // The ball starts at the 60 that ExplosionObject gives it and grows by 600 a second,
        // reaching about 420 when kLife ends.
        if (engine::Transform* ball = GetTransform()->Find("Ball"))
            ball->SetLocalScale(glm::vec3(60 + 600 * age_));
        if (age_ >= kLife) engine::Destroy(GetGameObject());
    }

private:
    // Longer than the 0.5 s that the sparks live, so they have faded before the object is
    // destroyed.
    static constexpr float kLife = 0.6f;
    float age_ = 0;
};

// Prints "fpdemo: mace hit a soldier" for each blow of the mace that lands on a soldier.
class MaceReport : public engine::Component, public engine::PhysicsListener {
public:
    void OnCollisionEnter(const engine::Collision& collision) override {
        // The health must sit on the very object that was struck; scenery and soldiers already
        // dead print nothing.
        if (collision.gameObject)
            if (auto* health = collision.gameObject->GetComponent<AI::AIHealth>();
                health && health->IsAlive())
                FPDemoReport::Print("mace hit a soldier");
    }
};

// Demo only: the framework never throws its grenade. A grenade explodes where it started, so
// the thrower sets it down where the view meets the ground (or the longest throw), to go off there.
class GrenadeThrower : public engine::Component {
public:
    engine::Ref<engine::Transform> camera;
    float throwRange = 1500;

protected:
    void Update() override {
        engine::Transform* cam = camera.Get();
        if (!cam || !UInput::GetButtonDown("Grenade")) return;
        // With no hit this point stands: the full 1500 units along the view.
        glm::vec3 at = cam->Position() + cam->Forward() * throwRange;
        engine::RaycastHit hit;
        // The ray starts inside the player, so his layer is left out, and triggers are ignored so
        // that pick-up areas and the ladder volume don't stop it. A hit is moved 6 units along the
        // surface normal, which leaves the grenade's collider of radius 5 one unit clear of the
        // surface.
        if (engine::Physics::Raycast(cam->Position(), cam->Forward(), &hit, throwRange,
                                     engine::Layers::AllBut({"Player"}), engine::QueryTriggers::Ignore))
            at = hit.point + hit.normal * 6.f;
        engine::Templates::Instantiate(kGrenade, at, glm::quat(1, 0, 0, 0));
    }
};

GameObject* GrenadeObject() {
    GameObject* go = GameObject::Create("Grenade");
    engine::AddPart(go, PrimitiveType::Sphere, "Shell", {0.2f, 0.28f, 0.16f, 1}, {0, 0, 0}, glm::vec3(10));
    go->AddComponent<engine::SphereCollider>()->SetRadius(5);
    go->AddComponent<engine::Rigidbody>()->SetMass(0.4f);
    auto* g = go->AddComponent<Grenade>();
    g->damageRadius = 400;
    g->shakeRadius = 1200;
    g->power = 20000;
    g->damage = 120;
    // A path rather than an object: it must stay the string under which ExplosionObject is
    // registered.
    g->effect = kExplosion;
    g->time = 2.5f;
    return go;
}

GameObject* ExplosionObject() {
    GameObject* go = GameObject::Create("Explosion");
    engine::AddPart(go, PrimitiveType::Sphere, "Ball", {1, 0.55f, 0.15f, 1}, {0, 0, 0}, glm::vec3(60));
    auto* sparks = go->AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->duration = 0.5f;
    sparks->startLifetime = 0.5f;
    sparks->startSpeed = 900;
    sparks->startSize = 14;
    sparks->startColor = {1, 0.8f, 0.3f, 1};
    sparks->coneAngle = 80;
    // There is no steady stream: all 40 sparks come from the one burst at time 0, and with looping
    // off it doesn't repeat.
    sparks->rateOverTime = 0;
    sparks->bursts = {{0.f, 40}};
    // ExplosionFlash plays its sound through this source and stays silent if there is none.
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<ExplosionFlash>();
    return go;
}

GameObject* Crate(const char* name, const glm::vec4& color) {
    GameObject* go = GameObject::Create(name);
    engine::AddPart(go, PrimitiveType::Box, "Box", color, {0, 0, 0}, {40, 24, 28});
    go->AddComponent<engine::BoxCollider>()->SetSize({40, 24, 28});
    go->AddComponent<engine::Rigidbody>()->SetMass(5);
    return go;
}
}  // namespace

void MakeWeaponPickUp(GameObject* go, std::shared_ptr<Weapon> record) {
    auto* area = go->AddComponent<engine::BoxCollider>();
    area->SetSize({160, 160, 160});
    // A trigger holds nothing up, so the root also needs a solid collider to rest on the ground.
    // PickUp adds one before it calls this.
    area->SetTrigger(true);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<WeaponIdentifier>()->weapon = std::move(record);
    auto* p = go->AddComponent<PickUpItem>();
    p->item = Item::Weapon;
    p->weaponPrefix = kPrefix;
    p->soundEffect = {Clip("PickUp")};
}

// The ammunition box is missing here because its factory needs the rifle's record, which exists
// only once the player's weapons are built.
void RegisterFPDemoItemTemplates() {
    engine::Templates::Register(kGrenade, GrenadeObject);
    engine::Templates::Register(kExplosion, ExplosionObject);
}

void BuildFPDemoItems(engine::Transform* player, engine::Transform* camera, std::shared_ptr<Weapon> rifle) {
    player->GetGameObject()->AddComponent<GrenadeThrower>()->camera = camera;

    // A box of rifle rounds: 60 to the reserve.
    engine::Templates::Register(kRifleAmmo, [rifle] {
        GameObject* go = Crate("RifleAmmo", {0.3f, 0.4f, 0.2f, 1});
        auto* area = go->AddComponent<engine::BoxCollider>();
        area->SetSize({160, 160, 160});
        area->SetTrigger(true);
        go->AddComponent<engine::AudioSource>();
        // The record that the rifle in hand carries, not a new one. The factory holds it by value,
        // so it lives as long as the template does.
        go->AddComponent<WeaponIdentifier>()->weapon = rifle;
        auto* p = go->AddComponent<PickUpItem>();
        p->item = Item::Ammunition;
        p->ammoPrefix = kPrefix;
        p->clipCount = 60;
        p->includingInactiveWeapon = true;
        p->soundEffect = {Clip("PickUp")};
        return go;
    });
    // Half the crate's height of 24, so the box starts resting on the ground at y 0.
    engine::Templates::Instantiate(kRifleAmmo, {-200, 12, -250}, glm::quat(1, 0, 0, 0));
    engine::Templates::Instantiate("Prefabs/Korvane/ShotgunPickUp", {220, 40, -400}, glm::quat(1, 0, 0, 0));

    // The mace lies loose beside the spawn: a dynamic body, so its hits are reported.
    GameObject* mace = GameObject::Create("Mace");
    mace->GetTransform()->SetPosition({-120, 20, -120});
    const glm::vec4 iron{0.35f, 0.35f, 0.38f, 1};
    // The cylinder's long side is y; the quarter turn about z lays it along x, where the head sits
    // at 38 and the collider is 90 long.
    engine::AddPart(mace, PrimitiveType::Cylinder, "Haft", {0.4f, 0.28f, 0.16f, 1}, {0, 0, 0}, {5, 70, 5})
        ->GetTransform()
        ->SetLocalEulerAngles({0, 0, 90});
    engine::AddPart(mace, PrimitiveType::Sphere, "Head", iron, {38, 0, 0}, glm::vec3(18));
    mace->AddComponent<engine::BoxCollider>()->SetSize({90, 18, 18});
    mace->AddComponent<engine::Rigidbody>()->SetMass(3);
    mace->AddComponent<engine::AudioSource>();
    auto* melee = mace->AddComponent<MeleeWeapon>();
    melee->damage = 40;
    melee->force = 300;
    // BuildFPDemoContent hands the decals over with SetFPDemoDecals before it builds the player,
    // and this call relies on that order.
    melee->weaponHitSurface = FPDemoDecals();
    mace->AddComponent<MaceReport>();
}

}  // namespace Korvane
