/*
 * Builds a whole demo scene in code. BuildSceneryDemo sets up gravity, camera, sun and ground,
 * then calls one helper for each group of objects, and these attach the scripts and fill in their
 * fields. Particles, Sound and Box are shared by the helpers to keep the set-up short.
 * RegisterSceneryTemplates registers the puff under the same path that BuildUps hands to Fresh.
 * Sizes and speeds in the world are in centimetres, while the UI is laid out on a canvas of its
 * own.
 */
#include "scenes/scenery/SceneryDemo.h"

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "scenes/effects/Dead.h"
#include "scenes/effects/Fresh.h"
#include "scenes/effects/MoveUp.h"
#include "scenes/effects/Rote.h"
#include "scenes/effects/WaitDestroy.h"
#include "scenes/scenery/BigGunController.h"
#include "scenes/scenery/ClickMove.h"
#include "scenes/scenery/CrowAI.h"
#include "scenes/scenery/HelicopterController.h"
#include "scenes/scenery/IOSChange.h"
#include "scenes/scenery/ImageSlider.h"
#include "scenes/scenery/LightBehaviorAuto.h"
#include "scenes/scenery/ParticalDepth.h"
#include "scenes/scenery/Rotate.h"
#include "scenes/scenery/RotateObject.h"
#include "scenes/scenery/TrainController.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// Shared by the template's registration and by Fresh's Effect field, so both use the same path.
constexpr const char* kPuff = "Prefabs/Scenery/Puff";
constexpr int kCrows = 12;

// The effects fall at the world's scale while the scene is loaded (one unit is a centimetre).
class SceneryGravity : public engine::Component {
protected:
    // Gravity is a global physics setting, so the old value is saved before it is replaced and
    // OnDestroy can put it back. 9.81 metres per second squared becomes 981 in centimetres.
    void Awake() override {
        previous_ = engine::Physics::Gravity();
        engine::Physics::SetGravity({0.f, -981.f, 0.f});
    }
    void OnDestroy() override { engine::Physics::SetGravity(previous_); }

private:
    glm::vec3 previous_{0.f};
};

// The loop flag picks one of two uses. With true the system starts by itself and emits steadily;
// with false it does not start on awake, has a zero rate and holds a single burst of 25 particles
// at time 0.
engine::ParticleSystem* Particles(GameObject* go, const glm::vec4& colour, float size, bool loop) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = loop;
    ps->loop = loop;
    ps->duration = 1.f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 250.f;
    ps->startSize = size;
    ps->startColor = colour;
    // At 20 particles a second and a life of 0.8 s, about 16 are alive at once in a looping
    // system.
    ps->rateOverTime = loop ? 20.f : 0.f;
    if (!loop) ps->bursts.push_back({0.f, 25});
    return ps;
}

// Returns the source so that a caller can go on to set playOnAwake, as the flock and the
// helicopter do.
engine::AudioSource* Sound(GameObject* go, const std::string& path, bool loop) {
    auto* a = go->AddComponent<engine::AudioSource>();
    a->clip = engine::Resources::LoadAudioClip(path);
    a->loop = loop;
    return a;
}

void Crows() {
    // The names Crow and Fly are used again below by the crows' ClipPlayer and its default clip,
    // so a rename has to be made in both places.
    engine::ClipBank::Register("Crow", {{"Fly", 0.4f, true}});
    GameObject* orbit = GameObject::Create("CrowOrbit");
    orbit->GetTransform()->SetPosition({0.f, 900.f, 1500.f});
    orbit->AddComponent<RotateObject>();
    // The target hangs 1800 units from the axis of the turning orbit object. At 15 degrees per
    // second a round takes 24 s, which moves the target at about 471 units per second, faster than
    // the crows' speed of 300.
    GameObject* point = GameObject::Create("CrowTarget", orbit);
    point->GetTransform()->SetLocalPosition({1800.f, 0.f, 0.f});
    GameObject* flock = GameObject::Create("Crows");
    Sound(flock, "Audio/Scenery/Crow", false)->playOnAwake = true;
    for (int i = 0; i < kCrows; ++i) {
        // Each crow has its own parent: it goes back to the parent's origin when its wings start.
        GameObject* perch = GameObject::Create("Perch" + std::to_string(i), flock);
        // Spreads the perches by index: the remainder by 4 sets x, the quotient by 4 sets the
        // height and the remainder by 3 sets z. Crow 7 gets x = -600 + 330 = -270, y = 700 + 60 =
        // 760 and z = 800 + 90 = 890.
        perch->GetTransform()->SetPosition({-600.f + 110.f * static_cast<float>(i % 4),
                                            700.f + 60.f * static_cast<float>(i / 4),
                                            800.f + 90.f * static_cast<float>(i % 3)});
        GameObject* crow = engine::CreatePrimitive(PrimitiveType::Sphere, "Crow" + std::to_string(i),
                                                   {0.08f, 0.08f, 0.1f, 1.f}, perch);
        crow->GetTransform()->SetLocalScale({30.f, 20.f, 45.f});
        engine::AddPart(crow, PrimitiveType::Box, "Wings", {0.1f, 0.1f, 0.12f, 1.f}, {0.f, 0.f, 0.f},
                        {3.f, 0.2f, 0.6f});
        crow->AddComponent<engine::SphereCollider>();
        auto* anim = crow->AddComponent<engine::ClipPlayer>("Crow");
        anim->SetDefaultClip("Fly");
        auto* ai = crow->AddComponent<CrowAI>();
        ai->targetTranform = point->GetTransform();
        // The starting velocity has the same length as the speed set below.
        ai->velocity = {0.f, 0.f, 300.f};
        ai->speed = 300.f;
        ai->separationDistance = 300.f;
        ai->alignmentDistance = 600.f;
    }
}

void Vehicles() {
    GameObject* train = engine::CreatePrimitive(PrimitiveType::Box, "Train", {0.3f, 0.35f, 0.4f, 1.f});
    train->GetTransform()->SetPosition({-4000.f, 90.f, 2600.f});
    train->GetTransform()->SetLocalScale({900.f, 180.f, 220.f});
    Sound(train, "Audio/Scenery/Train", false);
    // The end marker differs from the train only in x. Both objects have no parent, so the local
    // positions that TrainController reads are world positions too. The run covers 8000 units in
    // 12 s, about 667 units per second.
    GameObject* end = GameObject::Create("TrainEnd");
    end->GetTransform()->SetPosition({4000.f, 90.f, 2600.f});
    train->AddComponent<TrainController>()->LastPos = end;

    // The helicopter's root has no mesh and keeps a scale of 1, so the sizes of its body and
    // propeller stay independent of each other.
    GameObject* heli = GameObject::Create("Helicopter");
    heli->GetTransform()->SetPosition({800.f, 1100.f, 1800.f});
    engine::AddPart(heli, PrimitiveType::Capsule, "Body", {0.25f, 0.35f, 0.2f, 1.f}, {0.f, 0.f, 0.f},
                    {160.f, 120.f, 160.f});
    GameObject* prop = engine::AddPart(heli, PrimitiveType::Box, "Propeller", {0.1f, 0.1f, 0.1f, 1.f},
                                       {0.f, 130.f, 0.f}, {600.f, 6.f, 30.f});
    prop->GetTransform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
    Sound(heli, "Audio/Scenery/Helicopter", true)->playOnAwake = true;
    heli->AddComponent<HelicopterController>()->Propeller = prop;

    GameObject* gun = engine::CreatePrimitive(PrimitiveType::Cylinder, "BigGun", {0.3f, 0.32f, 0.25f, 1.f});
    gun->GetTransform()->SetPosition({1800.f, 120.f, 300.f});
    gun->GetTransform()->SetLocalScale({60.f, 200.f, 60.f});
    GameObject* flash = GameObject::Create("Muzzle", gun);
    // The offset is multiplied by the gun's scale: 1 times 200 puts the muzzle 200 units above the
    // gun's centre, at a world height of 320. Changing the gun's y scale moves the muzzle with it.
    flash->GetTransform()->SetLocalPosition({0.f, 1.f, 0.f});
    Particles(flash, {1.f, 0.8f, 0.4f, 1.f}, 60.f, false);
    Sound(gun, "Audio/Scenery/BigGun", false);
    gun->AddComponent<BigGunController>();
}

void Props() {
    GameObject* radar = engine::CreatePrimitive(PrimitiveType::Box, "Radar", {0.6f, 0.6f, 0.65f, 1.f});
    radar->GetTransform()->SetPosition({-1800.f, 300.f, 300.f});
    radar->GetTransform()->SetLocalScale({200.f, 80.f, 20.f});
    // At 100 degrees per second the radar makes a full turn in 3.6 s.
    radar->AddComponent<Rotate>();

    GameObject* lamp = GameObject::Create("Lamp");
    lamp->GetTransform()->SetPosition({0.f, 300.f, -200.f});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 1200.f;
    light->color = {1.f, 0.6f, 0.3f};
    auto* flicker = lamp->AddComponent<LightBehaviorAuto>();
    // The first and last keys have the same value, so one pass runs into the next without a jump
    // in brightness. Key times are fractions of a pass: with GraphScaleX at 1.5 the dip to 0.3 at
    // time 0.2 comes 0.3 s into the pass.
    flicker->LightCurve = engine::AnimationCurve({{0.f, 1.f, 0.f, 0.f},
                                                  {0.2f, 0.3f, 0.f, 0.f},
                                                  {0.35f, 1.2f, 0.f, 0.f},
                                                  {0.6f, 0.5f, 0.f, 0.f},
                                                  {1.f, 1.f, 0.f, 0.f}});
    flicker->GraphScaleX = 1.5f;
    flicker->GraphScaleY = 1.f;
    engine::AddPart(lamp, PrimitiveType::Sphere, "Bulb", {1.f, 0.8f, 0.5f, 1.f}, {0.f, 0.f, 0.f},
                    {40.f, 40.f, 40.f});

    GameObject* smoke = GameObject::Create("Smoke");
    smoke->GetTransform()->SetPosition({1800.f, 260.f, 300.f});
    // The particle system sits on a child, so ParticalDepth on the parent finds it by walking down
    // the children and not on its own object.
    GameObject* inner = GameObject::Create("Inner", smoke);
    Particles(inner, {0.5f, 0.5f, 0.5f, 0.6f}, 80.f, true);
    smoke->AddComponent<ParticalDepth>()->order = 5;

    GameObject::Create("IOSChange")->AddComponent<IOSChange>();
}

// Shortens AddPart for boxes and takes the place and size before the colour. The place is relative
// to the parent.
GameObject* Box(const std::string& name, GameObject* parent, const glm::vec3& at, const glm::vec3& size,
                const glm::vec4& colour) {
    return engine::AddPart(parent, PrimitiveType::Box, name, colour, at, size);
}

void BuildUps() {
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({-900.f, 0.f, -300.f});
    // The box's points and indices are copied out once, in the types that SetMesh is given, and
    // reused for the collider of each of the 12 bricks.
    auto box = engine::Mesh::MakeBox();
    std::vector<glm::vec3> verts;
    for (const auto& v : box->vertices) verts.push_back(v.position);
    std::vector<int> idx(box->indices.begin(), box->indices.end());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            // Bricks of 80 units stand 82 apart, which leaves a gap of 2 so that they do not touch
            // at the start. Row 2, column 1 gives Brick7 at x = 82 and y = 42 + 164 = 206.
            GameObject* b = Box("Brick" + std::to_string(row * 3 + col), wall,
                                {static_cast<float>(col) * 82.f, 42.f + static_cast<float>(row) * 82.f, 0.f},
                                {80.f, 80.f, 80.f}, {0.65f, 0.4f, 0.3f, 1.f});
            b->AddComponent<engine::Rigidbody>();
            auto* mc = b->AddComponent<engine::MeshCollider>();
            mc->SetMesh(verts, idx);
            mc->SetConvex(true);
        }
    // Dead sits on an object of its own and reaches the bricks through Group1, as Fresh does below
    // with the posts through Group.
    auto* dead = GameObject::Create("WallCollapse")->AddComponent<Dead>();
    dead->Group1 = wall;
    dead->waitTimeForBoom = 3.f;
    dead->ddrag = 1.f;
    dead->waitTimeForDrop = 3.f;

    GameObject* posts = GameObject::Create("Posts");
    posts->GetTransform()->SetPosition({-400.f, 0.f, -700.f});
    // The posts are created inactive, unlike the bricks and boards. Each is 200 high with its
    // centre at 100, so its foot is at ground level.
    for (int i = 0; i < 6; ++i)
        Box("Post" + std::to_string(i), posts, {static_cast<float>(i) * 120.f, 100.f, 0.f},
            {30.f, 200.f, 30.f}, {0.85f, 0.8f, 0.6f, 1.f})
            ->SetActive(false);
    auto* fresh = GameObject::Create("PostsFresh")->AddComponent<Fresh>();
    fresh->Group = posts;
    fresh->StartTime = 1.f;
    fresh->FreshTime = 0.5f;
    fresh->Effect = kPuff;
    fresh->EffectTime = 1.f;
    fresh->y = 200.f;

    GameObject* fence = GameObject::Create("Fence");
    fence->GetTransform()->SetPosition({400.f, 0.f, -300.f});
    for (int i = 0; i < 8; ++i)
        Box("Board" + std::to_string(i), fence, {static_cast<float>(i) * 60.f, 60.f, 0.f},
            {50.f, 120.f, 10.f}, {0.5f, 0.35f, 0.2f, 1.f});
    auto* up = fence->AddComponent<MoveUp>();
    up->time = 2.f;
    // This equals the height of a board. The boards are centred at 60, so they stand on the ground
    // where they are built.
    up->y = 120.f;
    up->speed = 4.f;

    GameObject* mill = GameObject::Create("Windmill");
    mill->GetTransform()->SetPosition({-1400.f, 0.f, 900.f});
    Box("Tower", mill, {0.f, 250.f, 0.f}, {60.f, 500.f, 60.f}, {0.8f, 0.8f, 0.75f, 1.f});
    // An unscaled pivot at the top of the tower, whose centre is at 250 and height is 500. It sits
    // 40 units in front, which clears the tower's half depth of 30, and both bars are centred on
    // it so that they cross there and turn together.
    GameObject* blades = GameObject::Create("Blades", mill);
    blades->GetTransform()->SetLocalPosition({0.f, 500.f, -40.f});
    Box("BladeA", blades, {0.f, 0.f, 0.f}, {500.f, 30.f, 6.f}, {0.9f, 0.9f, 0.9f, 1.f});
    Box("BladeB", blades, {0.f, 0.f, 0.f}, {30.f, 500.f, 6.f}, {0.9f, 0.9f, 0.9f, 1.f});
    blades->AddComponent<Rote>()->z = 1.f;

    GameObject* crate = engine::CreatePrimitive(PrimitiveType::Box, "Crate", {0.6f, 0.45f, 0.2f, 1.f});
    crate->GetTransform()->SetPosition({1200.f, 50.f, -600.f});
    crate->GetTransform()->SetLocalScale({100.f, 100.f, 100.f});
    crate->AddComponent<WaitDestroy>()->DestroyTime = 10.f;
}

void Ui() {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1280.f, 720.f});
    GameObject* ui = canvas->GetGameObject();
    engine::Button* start =
        engine::UIFactory::CreateButton("StartButton", ui, "开始", {200.f, 60.f}, {0.f, -280.f});
    GameObject* hand =
        engine::UIFactory::CreateImage("Hint", ui, {50.f, 50.f}, {0.f, 0.f}, {1.f, 0.9f, 0.3f, 1.f})
            ->GetGameObject();
    hand->AddComponent<ClickMove>()->_target_obj = start->GetTransform();

    engine::Image* banner =
        engine::UIFactory::CreateImage("Banner", ui, {520.f, 70.f}, {0.f, 300.f}, {0.2f, 0.3f, 0.6f, 1.f});
    engine::UIFactory::CreateText("Title", banner->GetGameObject(), "风景", {500.f, 60.f})->fontSize = 36;
    // The glint is a child of the banner, so its positions are relative to it. The banner's half
    // width is 260 and the glint's is 30, so the ends at -230 and 230 keep it flush with the
    // banner's edges. A change to either width needs new ends.
    engine::Image* glint =
        engine::UIFactory::CreateImage("Glint", banner->GetGameObject(), {60.f, 70.f}, {-230.f, 0.f});
    glint->SetSprite(engine::Resources::LoadSprite("Sprites/Scenery/Glint"));
    auto* slider = glint->GetGameObject()->AddComponent<ImageSlider>();
    slider->startPos = {-230.f, 0.f, 0.f};
    slider->endPos = {230.f, 0.f, 0.f};
    slider->low = {1.f, 1.f, 1.f, 0.f};
    slider->high = {1.f, 1.f, 1.f, 0.8f};
}
}  // namespace

void RegisterSceneryTemplates() {
    // The function runs when a puff is asked for, not at registration, and it builds a new object
    // on each call.
    engine::Templates::Register(kPuff, [] {
        GameObject* go = GameObject::Create("Puff");
        Particles(go, {0.9f, 0.9f, 0.8f, 1.f}, 40.f, false);
        return go;
    });
}

void BuildSceneryDemo(engine::Scene&) {
    GameObject::Create("Gravity")->AddComponent<SceneryGravity>();
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 10.f;
    // The planes suit a world in centimetres: 10 cm to 400 m. The farthest corner of the ground is
    // about 10,500 units from the camera, well inside the range.
    cam->farClipPlane = 40000.f;
    camObj->GetTransform()->SetPosition({0.f, 900.f, -2600.f});
    camObj->GetTransform()->LookAt({0.f, 300.f, 600.f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50.f, -30.f, 0.f});

    GameObject* ground = engine::CreatePrimitive(PrimitiveType::Box, "Ground", {0.35f, 0.42f, 0.3f, 1.f});
    // The slab is 100 thick and centred at -50, so its top lies at y = 0, the level from which the
    // heights of the other objects are counted.
    ground->GetTransform()->SetPosition({0.f, -50.f, 0.f});
    ground->GetTransform()->SetLocalScale({12000.f, 100.f, 12000.f});
    ground->AddComponent<engine::BoxCollider>();

    Crows();
    Vehicles();
    Props();
    BuildUps();
    Ui();
}
