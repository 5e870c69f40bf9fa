/*
 * Builds the battle props in code and registers a builder for each under its prefab path. Register
 * only stores the builders; the objects are made when a builder runs. The throwables share one
 * recipe, while the rocket, the under-barrel grenade, the flame box and the barrel are each put
 * together separately. Parts that must not act yet, such as the cold area and the rocket and flame
 * boxes, are built switched off, and the prop's own code turns them on.
 */
#include "battle/hero/PropTemplates.h"

#include "battle/hero/FireBomb.h"
#include "battle/hero/FireBottle.h"
#include "battle/hero/FlameCollision.h"
#include "battle/hero/FlashBomb.h"
#include "battle/hero/GetBeTriggerObj.h"
#include "battle/hero/Grenade.h"
#include "battle/hero/RocketBomb.h"
#include "battle/hero/SmokeBomb.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "foundation/GameLayers.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// Tuned so a throw from the fortification lands 300 to 600 units ahead under -981 gravity.
constexpr float kThrowMass = 0.4f, kThrowDrag = 0.5f;
// Half the mass of a hand-thrown prop with the same drag, so an equal impulse gives it twice the
// speed.
constexpr float kLiuDanMass = 0.2f, kLiuDanDrag = 0.5f;

// Adds a looping particle trail as a child of `parent`, at the local position `at`.
GameObject* Trail(GameObject* parent, glm::vec3 at) {
    GameObject* go = GameObject::Create("rockettrail", parent);
    go->GetTransform()->SetLocalPosition(at);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = true;
    p->loop = true;
    p->duration = 1.f;
    p->startLifetime = 0.4f;
    p->startSpeed = 20.f;
    p->startSize = 8.f;
    p->startColor = {245 / 255.f, 147 / 255.f, 31 / 255.f, 1.f};
    // At 60 particles a second living 0.4 s each, about 24 are alive at once.
    p->rateOverTime = 60.f;
    // World space leaves the particles where they were emitted; in local space they would move
    // along with the prop and draw no trail.
    p->simulationSpace = engine::ParticleSpace::World;
    return go;
}

// A throwable: it rides kinematic in the hand until the throw sets it free.
template <class P>
GameObject* Throwable(const char* name, PrimitiveType shape, glm::vec4 colour) {
    GameObject* root = engine::CreatePrimitive(shape, name, colour);
    root->SetLayer(GameLayers::Enemy);
    root->AddComponent<engine::SphereCollider>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(kThrowMass);
    body->SetDrag(kThrowDrag);
    // Whoever throws the prop must turn this off, or forces and gravity will not move it.
    body->SetKinematic(true);
    root->AddComponent<P>();
    return root;
}
}  // namespace

// Must run before anything asks for one of these paths.
void PropTemplates::Register() {
    engine::Templates::Register(GrenadePath, [] {
        return Throwable<Grenade>("Grenade", PrimitiveType::Sphere, {0.3f, 0.35f, 0.2f, 1.f});
    });
    engine::Templates::Register(FlashBombPath, [] {
        return Throwable<FlashBomb>("闪光弹", PrimitiveType::Cylinder, {0.95f, 0.95f, 0.95f, 1.f});
    });
    engine::Templates::Register(FireBombPath, [] {
        return Throwable<FireBomb>("燃烧弹", PrimitiveType::Cylinder, {0.8f, 0.15f, 0.1f, 1.f});
    });
    engine::Templates::Register(ColdBombPath, [] {
        GameObject* root = Throwable<SmokeBomb>("冷气弹", PrimitiveType::Cylinder, {0.6f, 0.85f, 1.f, 1.f});
        // The cold area, first child; its reach is set when the bomb opens it.
        GameObject* area = GameObject::Create("ColdArea", root);
        // The child sets its own layer, as the root's was set before the child existed.
        area->SetLayer(GameLayers::Enemy);
        area->AddComponent<engine::SphereCollider>()->SetTrigger(true);
        area->AddComponent<GetBeTriggerObj>();
        // Kept off so that nothing is slowed while the bomb is in the hand or in flight;
        // SmokeBomb::SetPos turns it on.
        area->SetActive(false);
        // Set directly; SmokeBomb::Awake looks for a first child only when this is empty.
        root->GetComponent<SmokeBomb>()->rangeObj = area;
        return root;
    });
    // The rocket gets no rigid body, so its flight has to be driven from outside.
    engine::Templates::Register(RocketPath, [] {
        GameObject* root = GameObject::Create("Rocket");
        root->SetLayer(GameLayers::Enemy);
        const glm::vec4 olive{0.35f, 0.4f, 0.25f, 1.f};
        // Laid along local -x, which the launch pose turns to the muzzle's forward.
        engine::AddPart(root, PrimitiveType::Capsule, "Body", olive, glm::vec3(0.f), {8.f, 8.f, 8.f})
            ->GetTransform()
            ->SetLocalEulerAngles({0.f, 0.f, 90.f});
        // The nose sits on the -x side, the direction of flight, and the trail at +12, the tail
        // end of the 24-unit box.
        engine::AddPart(root, PrimitiveType::Sphere, "Nose", {0.5f, 0.15f, 0.1f, 1.f}, {-8.f, 0.f, 0.f},
                        glm::vec3(7.f));
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize({24.f, 8.f, 8.f});
        box->SetTrigger(true);
        // Off until RocketBomb::Boom enables it, so the rocket touches nothing in flight.
        box->SetEnabled(false);
        // Handing the box over here spares Boom the component lookup it falls back on.
        root->AddComponent<RocketBomb>()->Box = box;
        Trail(root, {12.f, 0.f, 0.f});
        return root;
    });
    engine::Templates::Register(LiuDanPath, [] {
        GameObject* root = engine::CreatePrimitive(PrimitiveType::Sphere, "LiuDan", {0.4f, 0.4f, 0.3f, 1.f});
        // Scales the sphere, and with it the collider, to the grenade's diameter.
        root->GetTransform()->SetLocalScale(glm::vec3(LiuDanSize));
        root->SetLayer(GameLayers::Enemy);
        root->AddComponent<engine::SphereCollider>();
        // Unlike a throwable, this body is not made kinematic: the grenade is never held in a
        // hand.
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(kLiuDanMass);
        body->SetDrag(kLiuDanDrag);
        root->AddComponent<Grenade>();
        Trail(root, glm::vec3(0.f));
        return root;
    });
}

GameObject* PropTemplates::AddFlameBox(GameObject* parent, glm::vec3 at, float reach) {
    GameObject* cube = GameObject::Create("Cube", parent);
    // The box is centred on its object, so moving it half its length ahead puts its near face at
    // `at`. With a reach of 100 the centre lies 50 ahead and the box covers 0 to 100 along z.
    cube->GetTransform()->SetLocalPosition(at + glm::vec3(0.f, 0.f, reach / 2));
    cube->SetLayer(GameLayers::Enemy);
    auto* box = cube->AddComponent<engine::BoxCollider>();
    // The width and height are a fifth of the reach, so a longer flame is also a wider one: reach
    // 100 gives 20 by 20 by 100.
    box->SetSize({reach * 0.2f, reach * 0.2f, reach});
    box->SetTrigger(true);
    box->SetEnabled(false);
    cube->AddComponent<FlameCollision>();
    return cube;
}

// The barrel is placed in world space without a parent. Its layer stays as CreatePrimitive left
// it, unlike the other props here.
GameObject* PropTemplates::MakeBarrel(const std::string& name, glm::vec3 at, float damage) {
    GameObject* barrel = engine::CreatePrimitive(PrimitiveType::Cylinder, name, {0.75f, 0.2f, 0.1f, 1.f});
    barrel->SetTag("FireBottle");
    barrel->GetTransform()->SetPosition(at);
    barrel->GetTransform()->SetLocalScale({50.f, 45.f, 50.f});
    barrel->AddComponent<engine::CapsuleCollider>();
    // The blast damage is given per barrel, so barrels in one scene can differ.
    barrel->AddComponent<FireBottle>()->Damage = damage;
    return barrel;
}
