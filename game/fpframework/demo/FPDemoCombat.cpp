/*
 * Fills in weapon attacks and supplies the factories for what they leave behind or launch. One
 * shared list of surface marks links the parts: SetFPDemoDecals must fill it before weapons are
 * equipped or rockets made, since both read it at that moment. Templates are referred to by path,
 * so they have to be registered before a shot needs them. Lengths are in world units, 100 to the
 * metre.
 */
#include "fpframework/demo/FPDemoCombat.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "fpframework/weapons/PhysicsBullet.h"
#include "fpframework/weapons/WeaponAttackSystem.h"

namespace Korvane {

namespace {
using P = PlayerState;
const char* const kBulletHole = "Prefabs/Korvane/BulletHole";
const char* const kRocket = "Prefabs/Korvane/Rocket";

std::vector<DecalParams>& Decals() {
    static std::vector<DecalParams> decals;
    return decals;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Audio/Korvane/" + name);
}

// Muzzle tilt in degrees per state list: tight aimed, wide on the move.
std::vector<BulletSpreadParam> SpreadTable(float scale) {
    // Turns one half-width per axis into a symmetric range: Walk at scale 1.5 gives 1.5 * 1.5 =
    // 2.25, so 2.25 and -2.25.
    auto e = [scale](std::vector<P> s, float x, float y) {
        return BulletSpreadParam{s, x * scale, -x * scale, y * scale, -y * scale};
    };
    return {e({P::Idle}, 0.4f, 0.4f),
            e({P::Idle, P::Fire}, 0.8f, 0.8f),
            e({P::Walk}, 1.5f, 1.5f),
            e({P::Walk, P::Fire}, 2.f, 2.f),
            e({P::Run}, 3.f, 3.f),
            e({P::Run, P::Fire}, 3.5f, 3.5f),
            e({P::Idle, P::Sight}, 0.1f, 0.1f),
            e({P::Idle, P::Fire, P::Sight}, 0.2f, 0.2f),
            e({P::Walk, P::Fire, P::Sight}, 0.6f, 0.6f),
            e({P::Idle, P::Crouch}, 0.2f, 0.2f),
            e({P::Idle, P::Fire, P::Crouch}, 0.4f, 0.4f)};
}

// Multiplies one base kick by stance: 3 becomes 4.8 when running and 1.5 when aiming from a
// standstill. The aimed and crouched rows drop the roll altogether, and a roll of 0 also clears
// the flag before it.
std::vector<CameraSpreadParam> KickTable(float kick, float roll) {
    return {{{P::Idle, P::Fire}, kick, roll > 0, roll},
            {{P::Walk, P::Fire}, kick * 1.3f, roll > 0, roll},
            {{P::Run, P::Fire}, kick * 1.6f, roll > 0, roll},
            {{P::Idle, P::Fire, P::Sight}, kick * 0.5f, false, 0},
            {{P::Walk, P::Fire, P::Sight}, kick * 0.7f, false, 0},
            {{P::Idle, P::Fire, P::Crouch}, kick * 0.6f, false, 0}};
}

engine::GameObject* BulletHole() {
    engine::GameObject* go = engine::GameObject::Create("BulletHole");
    // Centred at 0.3 with a depth of 0.6, the mark reaches from the origin plane to 0.6 along +Z,
    // so its back face lies on that plane.
    engine::AddPart(go, engine::PrimitiveType::Box, "Mark", {0.08f, 0.07f, 0.06f, 1}, {0, 0, 0.3f},
                    {5, 5, 0.6f});
    go->AddComponent<DecalInstance>();
    go->AddComponent<DecalDestroyer>()->lifeTime = 6;
    return go;
}

engine::GameObject* Rocket() {
    engine::GameObject* go = engine::GameObject::Create("Rocket");
    // The cylinder's length runs along Y; the 90 degree turn lays it along Z, the same axis the
    // muzzle offset uses.
    engine::AddPart(go, engine::PrimitiveType::Cylinder, "Shell", {0.3f, 0.32f, 0.26f, 1}, {0, 0, 0},
                    {8, 24, 8})
        ->GetTransform()
        ->SetLocalEulerAngles({90, 0, 0});
    go->AddComponent<engine::SphereCollider>()->SetRadius(5);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    // Without gravity the rocket keeps a straight line instead of dropping.
    body->SetUseGravity(false);
    go->AddComponent<engine::AudioSource>();
    auto* b = go->AddComponent<PhysicsBullet>();
    b->damage = 60;
    b->radius = 400;  // 4 m
    b->power = 60000;
    b->lifetime = 6;
    b->destroyOnHit = true;
    // Read when a rocket is made, so it carries the marks set at that time.
    b->bulletHitEffects = Decals();
    return go;
}
}  // namespace

void SetFPDemoDecals(const CombatSurfaces& s) {
    std::vector<std::shared_ptr<engine::AudioClip>> hit{Clip("Hit")};
    // Concrete, metal and flesh are keyed by physics material, grass and dirt by terrain sprite,
    // with the other slot null. Flesh lists no bullet hole and has its own sound.
    Decals() = {{"Concrete", s.concrete, nullptr, {kBulletHole}, hit},
                {"Metal", s.metal, nullptr, {kBulletHole}, hit},
                {"Flesh", s.flesh, nullptr, {}, {Clip("HitFlesh")}},
                {"Grass", nullptr, s.grass, {kBulletHole}, hit},
                {"Dirt", nullptr, s.dirt, {kBulletHole}, hit}};
}

const std::vector<DecalParams>& FPDemoDecals() { return Decals(); }

// The name both selects the setup and forms the sound's file name, as in "RifleShot". A name other
// than Rifle or Shotgun gets the rocket setup.
void AddFPDemoWeaponAttack(engine::GameObject* weapon, const std::string& name, float muzzleZ) {
    engine::GameObject* muzzle = engine::GameObject::Create("AttackPoint");
    muzzle->GetTransform()->SetParent(weapon->GetTransform(), false);
    muzzle->GetTransform()->SetLocalPosition({0, 2, muzzleZ});
    auto* a = weapon->AddComponent<WeaponAttackSystem>();
    a->attackPoint = muzzle->GetTransform();
    a->emptySound = Clip("Empty");
    a->attackSound = Clip(name + "Shot");
    // The rocket branch keeps this assignment; the two ray branches replace the whole rayBullet
    // and so pass the marks again.
    a->rayBullet.bulletHitEffects = Decals();
    if (name == "Rifle") {
        a->delay = 0.1f;
        a->attackRange = 10000;
        a->attackImpulse = 3000;
        a->rayBullet = {"5.56 x 45", "5.56", "FMJ", 25, 0, 1, Decals()};
        a->spreadSystem.bulletSpread = SpreadTable(1);
        a->spreadSystem.cameraSpread = KickTable(0.6f, 0);
    } else if (name == "Shotgun") {
        a->delay = 0.8f;
        a->attackRange = 3000;
        a->attackImpulse = 2000;
        a->rayBullet = {"12 Gauge", "12", "Buckshot", 12, 4, 8, Decals()};
        a->spreadSystem.bulletSpread = SpreadTable(1.5f);
        a->spreadSystem.cameraSpread = KickTable(3, 2);
    } else {
        a->attackType = AttackType::Physics;
        // A template path, not an object; it resolves only once RegisterFPDemoCombatTemplates has
        // run.
        a->bullet = kRocket;
        a->delay = 1;
        a->attackImpulse = 4000;  // 40 m/s for the 1 kg rocket
        a->spreadSystem.bulletSpread = SpreadTable(0.5f);
        a->spreadSystem.cameraSpread = KickTable(4, 0);
    }
}

void RegisterFPDemoCombatTemplates() {
    // Hands over the functions themselves, so nothing is built at registration.
    engine::Templates::Register(kBulletHole, BulletHole);
    engine::Templates::Register(kRocket, Rocket);
}

}  // namespace Korvane
