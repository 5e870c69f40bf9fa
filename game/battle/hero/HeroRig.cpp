/*
 * Assembles the hero's rig and the small objects it spawns from primitives, cameras and particle
 * systems, and registers each as a named template. The rig's factory instantiates the gun models
 * itself, so those have to be registered before a rig is made. It leaves the rig inactive with its
 * own references filled in; tracers, marks and sparks are given to it as template paths. Wire then
 * supplies what belongs to the scene, and needs the hero already placed, since it computes a world
 * position from the hero's transform once.
 */
#include "battle/hero/HeroRig.h"

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/GunModels.h"
#include "battle/hero/PropTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/LensDistortionEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;

namespace {
// In the rig's local units: at a scale of 100 the eye is 25.5 world units above the root.
constexpr float kEyeHeight = 0.255f;
constexpr float kNear = 1.f, kFar = 20000.f;  // world units
constexpr glm::vec4 kCrosshair{0.4f, 1.f, 0.4f, 1.f};
constexpr float kArmRest = 0.012f;

engine::Camera* MakeCamera(GameObject* go, float depth) {
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 70.f;
    cam->nearClipPlane = kNear;
    cam->farClipPlane = kFar;
    cam->depth = depth;
    cam->backgroundColor = {0.55f, 0.68f, 0.85f, 1.f};
    return cam;
}

engine::ParticleSystem* Burst(GameObject* go, glm::vec4 colour, float size, float speed, int count) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = true;
    p->loop = false;
    p->duration = 0.1f;
    p->startLifetime = 0.4f;
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = colour;
    // Emitting for 0.1 s at ten times `count` per second yields about `count` particles: a spark's
    // 12 becomes 120 per second, and 120 × 0.1 = 12.
    p->rateOverTime = count * 10.f;
    p->coneAngle = 60.f;
    p->simulationSpace = engine::ParticleSpace::World;
    return p;
}

GameObject* Tracer() {
    GameObject* root = GameObject::Create("Bullet");
    engine::AddPart(root, PrimitiveType::Capsule, "Slug", {1.f, 0.85f, 0.3f, 1.f}, glm::vec3(0.f),
                    {0.6f, 0.6f, 3.f})
        ->GetTransform()
        ->SetLocalEulerAngles({90, 0, 0});
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    // With zero time and the component disabled, a new tracer draws no trail until something
    // raises the time and enables it.
    trail->time = 0.f;
    trail->startWidth = 1.f;
    trail->endWidth = 0.1f;
    trail->SetEnabled(false);
    return root;
}

// A mark: a flat patch facing its forward axis with a puff of its surface's colour.
GameObject* Mark(const char* name, glm::vec4 colour, glm::vec4 dust) {
    GameObject* root = GameObject::Create(name);
    auto* patch = engine::AddPart(root, PrimitiveType::Quad, "Hole", colour, {0, 0, -0.2f}, {4.f, 4.f, 1.f});
    patch->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    // The puff plays by itself when a copy wakes, so whoever spawns a mark only has to place it.
    Burst(root, dust, 2.f, 60.f, 8);
    return root;
}

GameObject* Spark(const char* name, glm::vec4 colour) {
    GameObject* root = GameObject::Create(name);
    Burst(root, colour, 5.f, 150.f, 12);
    return root;
}

GameObject* Crosshair(GameObject* parent) {
    GameObject* canvas = GameObject::Create("TargetCanvas", parent);
    // One local unit ahead is 100 world units at the rig's scale, well past the near plane at 1.
    canvas->GetTransform()->SetLocalPosition({0, kEyeHeight, 1.f});
    // Order is left, right, up, down; the size choice below relies on the first two being the
    // horizontal arms. An arm 0.012 long centred 0.012 out spans 0.006 to 0.018, which leaves a
    // gap 0.012 wide around the aim point.
    const glm::vec3 rest[4] = {{-kArmRest, 0, 0}, {kArmRest, 0, 0}, {0, kArmRest, 0}, {0, -kArmRest, 0}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 size = i < 2 ? glm::vec3(0.012f, 0.002f, 1.f) : glm::vec3(0.002f, 0.012f, 1.f);
        auto* arm = engine::AddPart(canvas, PrimitiveType::Quad, "Arm" + std::to_string(i), kCrosshair,
                                    rest[i], size);
        // Unlit keeps the crosshair's colour the same whatever the scene's lighting.
        arm->GetComponent<engine::MeshRenderer>()->SetMaterial(
            engine::Material::Create(engine::Shaders::Unlit, kCrosshair));
        arm->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    }
    return canvas;
}

GameObject* Rig() {
    GameObject* root = GameObject::Create("CharacterControllerr");
    root->GetTransform()->SetLocalScale(glm::vec3(HeroRig::RigScale));
    // Its references are set before it wakes.
    root->SetActive(false);
    auto* hero = root->AddComponent<CharacterControllerr>();

    GameObject* fp = GameObject::Create("FPCamera", root);
    fp->SetTag("MainCamera");
    fp->GetTransform()->SetLocalPosition({0, kEyeHeight, 0});
    // Disabled at the start, and SlowCamera's object is inactive below, which leaves MoveCamera as
    // the one that shows the scene when the rig first wakes.
    MakeCamera(fp, 0.f)->SetEnabled(false);
    fp->AddComponent<engine::GrayscaleEffect>()->SetEnabled(false);
    fp->AddComponent<engine::LensDistortionEffect>()->SetEnabled(false);
    // The rig is inactive here, so the models' scripts are not enabled while they are being added.
    // Each model is also switched off itself; otherwise waking the rig would enable all their
    // scripts together, each pushing its own data into the one shared Gun.
    for (int id = 1; id <= 27; ++id) {
        GameObject* model = engine::Templates::Instantiate(GunModels::PathOf(id), fp->GetTransform());
        if (model) model->SetActive(false);
    }

    GameObject* firePoint = GameObject::Create("FirePoint", root);
    firePoint->GetTransform()->SetLocalPosition({0, kEyeHeight, 0});
    GameObject* targetCamera = GameObject::Create("TargetCamera", root);
    GameObject* canvas = Crosshair(targetCamera);
    GameObject* canvasCamera = GameObject::Create("TargetCanvasCamera", root);

    GameObject* move = GameObject::Create("MoveCamera", root);
    move->GetTransform()->SetLocalPosition({0, 0.9f, -1.2f});
    // From 0.9 up and 1.2 behind, a 28 degree downward tilt drops the line of sight by 1.2 × tan
    // 28° ≈ 0.64 on reaching the root, so it passes at about 0.26, close to the eye height.
    move->GetTransform()->SetLocalEulerAngles({28, 0, 0});
    MakeCamera(move, 1.f);
    GameObject* slow = GameObject::Create("SlowCamera", root);
    MakeCamera(slow, 5.f);
    // The camera component stays enabled, so activating the object is enough to switch to this
    // view.
    slow->SetActive(false);

    hero->FirePoint = firePoint;
    // This field and the hole and spark fields below take template paths, which must match the
    // names used in RegisterTemplates.
    hero->Bullet = {"Prefabs/Hero/Bullet"};
    hero->TargetCanvas = canvas;
    hero->TargetCamera = targetCamera;
    hero->targetCanvasCamera = canvasCamera;
    hero->MoveCamera = move;
    hero->SlowCamera = slow;
    hero->EarthBulletHole = {"Prefabs/Hero/EarthBulletHole"};
    hero->IronBulletHole = {"Prefabs/Hero/IronBulletHole"};
    hero->WoodenBulletHole = {"Prefabs/Hero/WoodenBulletHole"};
    hero->M4A1Par = {"Prefabs/Hero/M4A1Par"};
    hero->M3S90Par = {"Prefabs/Hero/M3S90Par"};
    hero->AK47Par = {"Prefabs/Hero/AK47Par"};
    hero->AWMPar = {"Prefabs/Hero/AWMPar"};
    return root;
}
}  // namespace

void HeroRig::RegisterTemplates() {
    PropTemplates::Register();  // gun 1's hand holds the throwables
    GunModels::RegisterTemplates();
    engine::Templates::Register("Prefabs/Hero/Bullet", Tracer);
    engine::Templates::Register("Prefabs/Hero/EarthBulletHole", [] {
        // The first colour is the patch, the second the puff; the same order holds for the other
        // marks.
        return Mark("EarthBulletHole", {0.2f, 0.16f, 0.1f, 1.f}, {0.55f, 0.45f, 0.3f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/WoodenBulletHole", [] {
        return Mark("WoodenBulletHole", {0.25f, 0.14f, 0.05f, 1.f}, {0.75f, 0.55f, 0.3f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/IronBulletHole", [] {
        return Mark("IronBulletHole", {0.15f, 0.15f, 0.17f, 1.f}, {1.f, 0.85f, 0.4f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/M4A1Par", [] {
        return Spark("M4A1Par", {1.f, 0.8f, 0.2f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/M3S90Par", [] {
        return Spark("M3S90Par", {1.f, 0.6f, 0.1f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/AK47Par", [] {
        return Spark("AK47Par", {1.f, 0.9f, 0.4f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/AWMPar", [] {
        return Spark("AWMPar", {0.9f, 0.95f, 1.f, 1.f});
    });
    engine::Templates::Register("Prefabs/Hero/BulletTrailPar", [] {
        GameObject* root = GameObject::Create("BulletTrailPar");
        auto* p = Burst(root, {1.f, 0.9f, 0.6f, 1.f}, 3.f, 5.f, 30);
        // Looping turns the burst into a steady stream: 30 × 10 = 300 particles per second, each
        // living 0.4 s, keeps about 120 alive.
        p->loop = true;
        p->playOnAwake = true;
        return root;
    });
    engine::Templates::Register("Prefabs/Hero/ZombieBloodBoomPar", [] {
        GameObject* root = GameObject::Create("ZombieBloodBoomPar");
        Burst(root, {0.6f, 0.05f, 0.05f, 1.f}, 12.f, 200.f, 40);
        return root;
    });
    engine::Templates::Register(RigPath, Rig);
}

void HeroRig::Wire(CharacterControllerr* hero, GameObject* bulletPool,
                   const std::array<GameObject*, 7>& planks) {
    // The hero's own body below and ahead of the eye: aiming at it neither starts nor stops the
    // firing. Not under the hero, which turns with the aim, or the aim could never reach it.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    Transform* rig = hero->GetTransform();
    // TransformPoint applies the rig's scale, so the body sits 35 units below and 60 ahead of the
    // rig's origin when the rig has no scaled parent.
    player->GetTransform()->SetPosition(rig->TransformPoint({0, -0.35f, 0.6f}));
    // Outside the rig the body inherits no scale, so it is multiplied in here, giving 50 by 30 by
    // 20.
    player->GetTransform()->SetLocalScale(glm::vec3(RigScale) * glm::vec3(0.5f, 0.3f, 0.2f));
    player->AddComponent<engine::BoxCollider>();
    hero->BulletPool = bulletPool;
    // Plank order is kept, so index i means the same plank in the hero as in the caller's array.
    for (size_t i = 0; i < planks.size(); ++i) hero->BeHitObj[i] = planks[i];
    // bulletPool is dereferenced here and must not be null. Each copy is switched off, then stored
    // in the hero field that its name selects.
    for (const char* name : {"BulletTrailPar", "ZombieBloodBoomPar"}) {
        GameObject* go =
            engine::Templates::Instantiate(std::string("Prefabs/Hero/") + name, bulletPool->GetTransform());
        if (!go) continue;
        go->SetActive(false);
        (std::string(name) == "BulletTrailPar" ? hero->BulletTrailPar : hero->ZombieBloodBoomPar) = go;
    }
}
