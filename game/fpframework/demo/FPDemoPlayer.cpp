/*
 * Assembles the demo scene in code: gravity, terrain, tower, the player with his cameras and
 * weapons, the spawner and the report. RegisterFPDemoPlayerContent has to run first, because the
 * weapons and pick-ups refer to the animator controller and the templates by name.
 * BuildFPDemoContent then makes one Surfaces set and passes it on, so colliders, footstep lists
 * and decals share the same objects. Objects whose components depend on one another are built
 * inactive and switched on once their fields are filled. Lengths are in centimetres.
 */
#include "fpframework/demo/FPDemoPlayer.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Perlin.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ChromaticAberrationEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/Terrain.h"
#include "engine/render/VignetteEffect.h"
#include "engine/resources/Resources.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/demo/FPDemoBody.h"
#include "fpframework/demo/FPDemoCombat.h"
#include "fpframework/demo/FPDemoItems.h"
#include "fpframework/demo/FPDemoReport.h"
#include "fpframework/demo/FPDemoSoldiers.h"
#include "fpframework/player/FPCameraPostProcessing.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/FPGrab.h"
#include "fpframework/player/FPTilts.h"
#include "fpframework/player/PlayerHealth.h"
#include "fpframework/player/SpawnManager.h"
#include "fpframework/ui/Crosshair.h"
#include "fpframework/weapons/FPInventory.h"
#include "fpframework/weapons/FPWeaponZoom.h"
#include "fpframework/weapons/WeaponAnimationSystem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace Korvane {
namespace {
using engine::GameObject;
using engine::PrimitiveType;

// These numbers get the names "Player" and "FPWeapon" in BuildFPDemoContent. The grenade thrower
// leaves out the player's layer by name, so number and name have to stay paired.
constexpr int kPlayerLayer = 9;
constexpr int kWeaponLayer = 10;
constexpr float kTerrainSide = 6400;  // 64 m
// The spawner stands at this height, while BuildPlayer takes only x and z and works out its own y.
constexpr glm::vec3 kSpawn{0, 100, -400};
constexpr glm::vec3 kTower{0, 0, 1200};  // centre of its foot
constexpr float kTowerSide = 300, kTowerHeight = 800;

// Surfaces, shared by the colliders and the footstep lists of one scene.
struct Surfaces {
    std::shared_ptr<engine::Sprite> grass = engine::Resources::LoadSprite("Sprites/Korvane/Grass");
    std::shared_ptr<engine::Sprite> dirt = engine::Resources::LoadSprite("Sprites/Korvane/Dirt");
    std::shared_ptr<engine::PhysicsMaterial> metal = Material("Metal");
    std::shared_ptr<engine::PhysicsMaterial> ladder = Material("Ladder");
    std::shared_ptr<engine::PhysicsMaterial> concrete = Material("Concrete");
    std::shared_ptr<engine::PhysicsMaterial> flesh = Material("Flesh");
    // Each call makes a new object, so two Surfaces would hold different materials with the same
    // names. That is why one instance is passed around by reference.
    static std::shared_ptr<engine::PhysicsMaterial> Material(const char* name) {
        auto m = std::make_shared<engine::PhysicsMaterial>();
        m->name = name;
        return m;
    }
};

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Audio/Korvane/" + name);
}

// Restores the engine's gravity when the demo goes.
class FPDemoGravity : public engine::Component {
protected:
    void Awake() override {
        // The old value has to be read before it is overwritten, or OnDestroy would put back the
        // demo's own gravity.
        previous_ = engine::Physics::Gravity();
        // Earth's 9.81 m/s² in centimetres.
        engine::Physics::SetGravity({0, -981, 0});
    }
    void OnDestroy() override { engine::Physics::SetGravity(previous_); }

private:
    glm::vec3 previous_{0};
};

// The size goes into the transform's scale and the collider keeps its default size, so the two
// match without a second set of numbers. Anything parented to the result would be scaled as well,
// which is why the tower's parts hang from an unscaled root.
GameObject* Solid(const char* name, const glm::vec4& color, const glm::vec3& at, const glm::vec3& size,
                  GameObject* parent = nullptr) {
    GameObject* go = engine::CreatePrimitive(PrimitiveType::Box, name, color, parent);
    go->GetTransform()->SetLocalPosition(at);
    go->GetTransform()->SetLocalScale(size);
    go->AddComponent<engine::BoxCollider>();
    return go;
}

// Reaches only the children that exist at the time of the call, so it belongs after the model has
// been built.
void SetLayerDeep(GameObject* go, int layer) {
    go->SetLayer(layer);
    engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) SetLayerDeep(t->GetChild(i)->GetGameObject(), layer);
}

void BuildTerrain(const Surfaces& s) {
    auto data = std::make_shared<engine::TerrainData>();
    // A height of 0 makes the ground flat at y 0, which the starting heights of the player and the
    // items count on.
    data->size = {kTerrainSide, 0, kTerrainSide};
    data->terrainLayers = {{"Grass", s.grass, {0.33f, 0.5f, 0.25f, 1}},
                           {"Dirt", s.dirt, {0.52f, 0.4f, 0.27f, 1}}};
    // One cell covers about 100 units (6400 / 64) and the ground begins at -3200. The spawn at z
    // -400 thus falls near cell 28 and the tower at z 1200 near cell 44, while columns 31 and 32
    // lie on either side of x 0.
    const int n = 64;
    data->SetAlphamapResolution(n, n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // A dirt path from the spawn to the tower, and patches where the noise runs high.
            bool path = x >= 31 && x <= 32 && z >= 24 && z <= 44;
            // The factor 0.15 spreads one step of the noise over nearly 7 cells, which gives
            // patches instead of speckles. Off the path a noise of 0.7 gives 0.7 dirt and 0.3
            // grass, and a noise of 0.5 gives pure grass; the two weights add up to 1 in each
            // cell.
            float dirt = path ? 1.f : (engine::PerlinNoise(x * 0.15f, z * 0.15f) > 0.62f ? 0.7f : 0.f);
            // The row, z, comes before the column, x; swapping them would turn the path sideways.
            data->SetAlpha(z, x, 0, 1.f - dirt);
            data->SetAlpha(z, x, 1, dirt);
        }
    GameObject* go = GameObject::Create("Terrain");
    // The position is the terrain's corner, so half a side back on both axes puts its middle at
    // the world's origin.
    go->GetTransform()->SetPosition({-kTerrainSide / 2, 0, -kTerrainSide / 2});
    // Kept inactive until terrainData is set, so the component doesn't wake without its data.
    go->SetActive(false);
    go->AddComponent<engine::Terrain>()->terrainData = data;
    go->SetActive(true);
}

void BuildTower(const Surfaces& s) {
    GameObject* tower = GameObject::Create("Tower");
    tower->GetTransform()->SetPosition(kTower);
    // The body is 790 high and centred at 395, so it ends where the 10-thick floor slab begins,
    // and the slab's top lies exactly at kTowerHeight.
    Solid("Body", {0.55f, 0.55f, 0.58f, 1}, {0, (kTowerHeight - 10) / 2, 0},
          {kTowerSide, kTowerHeight - 10, kTowerSide}, tower)
        ->GetComponent<engine::BoxCollider>()
        ->SetSharedMaterial(s.concrete);
    // A slab of its own, so that the top is metal underfoot while the walls stay concrete.
    GameObject* floor = Solid("Floor", {0.42f, 0.45f, 0.5f, 1}, {0, kTowerHeight - 5, 0},
                              {kTowerSide, 10, kTowerSide}, tower);
    floor->GetComponent<engine::BoxCollider>()->SetSharedMaterial(s.metal);
    // The ladder on the side facing the spawn: rails and rungs to look at, one trigger to climb.
    GameObject* ladder = GameObject::Create("Ladder");
    ladder->SetTag("Ladder");
    ladder->GetTransform()->SetParent(tower->GetTransform(), false);
    // With a height of 1000 centred at 500, the trigger runs from the ground to 200 above the
    // tower's floor, so a climber is still inside it when he clears the edge. In depth it spans z
    // -210 to -150 from the tower's centre and so touches the wall.
    ladder->GetTransform()->SetLocalPosition({0, 500, -kTowerSide / 2 - 30});
    auto* trigger = ladder->AddComponent<engine::BoxCollider>();
    trigger->SetSize({120, 1000, 60});
    trigger->SetTrigger(true);
    // BuildPlayer lists this same material for the climbing sound.
    trigger->SetSharedMaterial(s.ladder);
    const glm::vec4 wood{0.45f, 0.3f, 0.18f, 1};
    for (float x : {-45.f, 45.f})
        engine::AddPart(tower, PrimitiveType::Box, "Rail", wood, {x, 410, -kTowerSide / 2 - 6}, {6, 820, 6});
    // Rungs at 30, 70 and so on up to 790, twenty in all.
    for (float y = 30; y < kTowerHeight; y += 40)
        engine::AddPart(tower, PrimitiveType::Box, "Rung", wood, {0, y, -kTowerSide / 2 - 6}, {90, 4, 4});
}

std::shared_ptr<engine::AnimatorController> FPWeaponController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "FPWeapon";
    using T = engine::AnimatorParamType;
    using M = engine::ConditionMode;
    // Reload holds 1 for a reload, 0 for an empty one and -1 for none, so its default must be -1:
    // a 0 would start EmptyReload at once. Fire starts its state at 1 and rests at -1 too.
    c->parameters = {{"Movement", T::Int, 0},
                     {"Fire", T::Int, -1},
                     {"Sight", T::Bool, 0},
                     {"Reload", T::Int, -1},
                     {"TakeOut", T::Trigger, 0}};
    engine::AnimatorLayerData layer;
    // The 1.2, 1.6 and 0.4 of Reload, EmptyReload and PutAway equal the reload and put-away times
    // set in BuildWeapon; change both places together.
    layer.states = {{"Idle"},
                    {"Walk", 1.f},
                    {"Run", 0.6f},
                    {"Fire", 0.15f, false},
                    {"Sight"},
                    {"Reload", 1.2f, false},
                    {"EmptyReload", 1.6f, false},
                    {"PutAway", 0.4f, false}};
    layer.defaultState = "Idle";
    // Rows with an empty source apply from whatever state is current. Fire goes back to Idle by
    // itself when its time is up, while the two reloads wait until the parameter is -1 again.
    // Movement counts 0 idle, 1 walk, 2 run. Sight is entered only from Idle, so a walking
    // player's weapon passes through Idle first.
    layer.transitions = {
        {"", "PutAway", {{"TakeOut", M::If, 0}}},
        {"", "Reload", {{"Reload", M::Equals, 1}}},
        {"", "EmptyReload", {{"Reload", M::Equals, 0}}},
        {"", "Fire", {{"Fire", M::Equals, 1}}},
        {"Reload", "Idle", {{"Reload", M::Equals, -1}}},
        {"EmptyReload", "Idle", {{"Reload", M::Equals, -1}}},
        {"Fire", "Idle", {}, true, 1.f},
        {"Idle", "Sight", {{"Sight", M::If, 0}}},
        {"Sight", "Idle", {{"Sight", M::IfNot, 0}}},
        {"Idle", "Walk", {{"Movement", M::Equals, 1}}},
        {"Idle", "Run", {{"Movement", M::Equals, 2}}},
        {"Walk", "Run", {{"Movement", M::Equals, 2}}},
        {"Run", "Walk", {{"Movement", M::Equals, 1}}},
        {"Walk", "Idle", {{"Movement", M::Equals, 0}}},
        {"Run", "Idle", {{"Movement", M::Equals, 0}}},
    };
    c->layers = {layer};
    return c;
}

// One row feeds both the weapon in hand and its pick-up, so the two can't drift apart in look or
// identity.
struct WeaponSpec {
    const char* name;
    const char* id;
    const char* group;
    glm::vec4 color;
    glm::vec3 size;  // of the body
    ReloadType reload;
    // The clip fields count rounds in reserve, not magazines: the rifle starts with 20 of 30
    // loaded and 60 of 120 in reserve.
    int bullets, maxBullets, clips, maxClips;
    float zoomFov;
};

// The order matters, because BuildPlayer picks the rifle as index 0 and the launcher as index 2.
constexpr WeaponSpec kWeapons[] = {
    {"Rifle",
     "6a0d2c1e-4b7f-4c21-9a3e-1f5d00000001",
     "Primary",
     {0.2f, 0.22f, 0.24f, 1},
     {6, 9, 62},
     ReloadType::Default,
     20,
     30,
     60,
     120,
     40},
    {"Shotgun",
     "6a0d2c1e-4b7f-4c21-9a3e-1f5d00000002",
     "Primary",
     {0.36f, 0.24f, 0.14f, 1},
     {7, 8, 70},
     ReloadType::Sequential,
     6,
     8,
     24,
     48,
     50},
    {"Launcher",
     "6a0d2c1e-4b7f-4c21-9a3e-1f5d00000003",
     "Heavy",
     {0.25f, 0.32f, 0.2f, 1},
     {14, 14, 80},
     ReloadType::Default,
     1,
     1,
     3,
     6,
     45},
};

// Makes a new record at each call. A weapon in hand and a pick-up of the same kind hold separate
// objects, and it is the id that ties them together.
std::shared_ptr<Weapon> Record(const WeaponSpec& w) {
    auto r = std::make_shared<Weapon>();
    r->id = w.id;  // fixed, so drops and pick-ups of one kind compare equal across runs
    r->displayName = w.name;
    r->group = w.group;
    r->image = engine::Resources::LoadSprite(std::string("Sprites/Korvane/") + w.name + "Icon");
    // Must be spelled like the path that RegisterFPDemoPlayerContent registers for this weapon.
    r->drop = std::string("Prefabs/Korvane/") + w.name + "PickUp";
    return r;
}

GameObject* WeaponModel(const WeaponSpec& w, GameObject* parent) {
    GameObject* body = engine::AddPart(parent, PrimitiveType::Box, "Body", w.color, {0, 0, 0}, w.size);
    // The quarter turn about x points the cylinder's long side forward along z. Its place follows
    // the body's length: 39 in front of the centre for the rifle (62 / 2 + 8).
    engine::AddPart(parent, PrimitiveType::Cylinder, "Barrel", w.color * 0.8f, {0, 2, w.size.z / 2 + 8},
                    {3, 10, 3})
        ->GetTransform()
        ->SetLocalEulerAngles({90, 0, 0});
    engine::AddPart(parent, PrimitiveType::Box, "Grip", w.color * 0.7f, {0, -9, -w.size.z / 4}, {5, 14, 7});
    return body;
}

GameObject* PickUp(const WeaponSpec& w) {
    GameObject* go = GameObject::Create(std::string(w.name) + "PickUp");
    WeaponModel(w, go);
    // The solid part, which keeps the item on the ground. It is wider and taller than the body, 10
    // by 29 by 62 for the rifle, to take in the grip below; the larger trigger area comes from
    // MakeWeaponPickUp.
    go->AddComponent<engine::BoxCollider>()->SetSize(w.size + glm::vec3(4, 20, 0));
    go->AddComponent<engine::Rigidbody>()->SetMass(3);
    MakeWeaponPickUp(go, Record(w));
    return go;
}

// The position is relative to the parent. The planes at 5 and 20000 suit a view of the world;
// BuildPlayer narrows them for the weapon camera.
engine::Camera* MakeCamera(const char* name, engine::Transform* parent, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(at);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 5;
    cam->farClipPlane = 20000;
    cam->backgroundColor = {0.55f, 0.68f, 0.82f, 1};
    return cam;
}

// The effects sit on the camera's own object, so the first-person and death cameras each need a
// call of their own.
void AddLowHealthScreen(GameObject* cameraObject) {
    auto* post = cameraObject->AddComponent<FPCameraPostProcessing>();
    post->profile = {cameraObject->AddComponent<engine::VignetteEffect>(),
                     cameraObject->AddComponent<engine::ChromaticAberrationEffect>()};
}

GameObject* BuildWeapon(const WeaponSpec& w, engine::Camera* fpCamera, engine::Camera* weaponCamera,
                        const FPDemoWidgets& widgets) {
    GameObject* go = GameObject::Create(w.name);
    // The weapon is also returned inactive; BuildPlayer switches on only the rifle.
    go->SetActive(false);
    go->SetTag("Weapon");
    go->GetTransform()->SetParent(fpCamera->GetTransform(), false);
    go->GetTransform()->SetLocalPosition({18, -16, 38});
    WeaponModel(w, go);
    // Has to follow WeaponModel. Parts left on another layer would be drawn by the first-person
    // camera instead of the weapon camera.
    SetLayerDeep(go, kWeaponLayer);
    go->AddComponent<WeaponIdentifier>()->weapon = Record(w);
    // The animation before the reload: a press on a full magazine sees no reload running yet.
    auto* anim = go->AddComponent<WeaponAnimationSystem>();
    anim->putAwayTime = 0.4f;
    anim->takeTime = 0.4f;
    anim->useSway = true;
    anim->amount = 0.4f;
    anim->maxAmount = 1.5f;
    anim->maxYPosJump = 2.f;
    anim->smoothJump = 2.f;
    anim->smoothLand = 6.f;
    auto* reload = go->AddComponent<WeaponReloadSystem>();
    reload->reloadType = w.reload;
    reload->maxBulletCount = w.maxBullets;
    reload->maxClipCount = w.maxClips;
    reload->bulletCount = w.bullets;
    reload->clipCount = w.clips;
    reload->reloadTime = 1.2f;
    reload->emptyReloadTime = 1.6f;
    reload->startTime = 0.5f;
    reload->iterationTime = 0.3f;
    auto* zoom = go->AddComponent<FPWeaponZoom>();
    // The zoom gets both cameras, since the world and the weapon are drawn by separate ones.
    zoom->_FPCamera = fpCamera;
    zoom->_WeaponLayer = weaponCamera;
    zoom->fovValue = w.zoomFov;
    zoom->smooth = 10;
    go->AddComponent<engine::Animator>("FPWeapon");
    auto* crosshair = go->AddComponent<UI::Crosshair>();
    // The three weapons are given the same crosshair widgets.
    crosshair->crosshairComponents = widgets.crosshair;
    crosshair->hitEffect = widgets.hitEffect;
    crosshair->hitEffectSmooth = 8;
    crosshair->hideOnZoom = true;
    crosshair->crosshairStates = {{{PlayerState::Idle}, 10, 5},
                                  {{PlayerState::Walk}, 24, 5},
                                  {{PlayerState::Run}, 36, 5},
                                  {{PlayerState::Sight}, 4, 8}};
    go->AddComponent<engine::AudioSource>();
    // The distance ahead grows with the body and lies 10 past the barrel's centre: 49 for the
    // rifle, 53 for the shotgun, 58 for the launcher.
    AddFPDemoWeaponAttack(go, w.name, w.size.z / 2 + 18);
    return go;
}

GameObject* BuildRagdoll(engine::Transform* player) {
    GameObject* ragdoll = GameObject::Create("PlayerRagdoll");
    ragdoll->GetTransform()->SetParent(player, false);
    const glm::vec4 cloth{0.3f, 0.36f, 0.28f, 1}, skin{0.85f, 0.7f, 0.58f, 1};
    struct Limb {
        const char* name;
        PrimitiveType type;
        glm::vec4 color;
        glm::vec3 at, size;
    };
    // Offsets count from the player's centre, so the legs reach down to -80, within the 90 of the
    // controller's lower half. BuildPlayer finds "Torso" by name for the death camera to look at,
    // so that name can't change alone.
    const Limb limbs[] = {{"Torso", PrimitiveType::Box, cloth, {0, 20, 0}, {40, 60, 24}},
                          {"Head", PrimitiveType::Sphere, skin, {0, 68, 0}, {26, 26, 26}},
                          {"LeftArm", PrimitiveType::Box, cloth, {-28, 20, 0}, {12, 56, 12}},
                          {"RightArm", PrimitiveType::Box, cloth, {28, 20, 0}, {12, 56, 12}},
                          {"LeftLeg", PrimitiveType::Box, cloth, {-11, -45, 0}, {15, 70, 15}},
                          {"RightLeg", PrimitiveType::Box, cloth, {11, -45, 0}, {15, 70, 15}}};
    for (const Limb& l : limbs) {
        GameObject* part = engine::AddPart(ragdoll, l.type, l.name, l.color, l.at, l.size);
        part->SetLayer(kPlayerLayer);
        part->AddComponent<engine::BoxCollider>();
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->SetMass(8);
        // Kinematic bodies aren't moved by gravity or contacts, so the limbs hold their pose until
        // something releases them.
        body->SetKinematic(true);
    }
    ragdoll->SetActive(false);
    return ragdoll;
}

// The order follows the references: cameras before the weapons that zoom them, weapons before the
// inventory that reads their records, and the death camera, ragdoll and figure before the health
// that points at them. The player stays inactive throughout, so nothing on him runs
// half-configured.
void BuildPlayer(const Surfaces& s, const FPDemoWidgets& widgets) {
    GameObject* player = GameObject::Create("Player");
    player->SetActive(false);
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    // Half the height of 180 plus the skin width of 1, so the capsule starts just clear of the
    // ground at y 0.
    player->GetTransform()->SetPosition({kSpawn.x, 91, kSpawn.z});
    auto* cc = player->AddComponent<engine::CharacterController>();
    cc->SetHeight(180);
    cc->SetRadius(35);
    cc->SetSkinWidth(1);
    auto* body = player->AddComponent<engine::Rigidbody>();
    // The character controller moves the player; a dynamic body would be pulled about by physics
    // as well.
    body->SetKinematic(true);
    player->AddComponent<engine::AudioSource>();

    GameObject* shake = GameObject::Create("CameraShake");
    shake->GetTransform()->SetParent(player->GetTransform(), false);
    // Puts the eyes at about 161 above the ground (91 + 70).
    shake->GetTransform()->SetLocalPosition({0, 70, 0});
    shake->AddComponent<ShakeCamera>();
    engine::Camera* fpCamera = MakeCamera("FPCamera", shake->GetTransform(), {0, 0, 0});
    fpCamera->GetGameObject()->SetTag("MainCamera");
    // The two cameras share out the layers: this one draws everything but the weapon, the other
    // the weapon alone. A layer left in both masks would be drawn twice.
    fpCamera->cullingMask = engine::kAllLayers & ~engine::Layers::Bit(kWeaponLayer);
    AddLowHealthScreen(fpCamera->GetGameObject());
    engine::Camera* weaponCamera = MakeCamera("WeaponCamera", fpCamera->GetTransform(), {0, 0, 0});
    weaponCamera->depth = 1;
    // Drawn after the world because of its higher depth, it keeps the picture but clears the
    // depth, so a weapon held against a wall isn't cut off by it.
    weaponCamera->clearFlags = engine::CameraClear::DepthOnly;
    weaponCamera->cullingMask = engine::Layers::Bit(kWeaponLayer);
    // The rear of the rifle's body is only about 7 in front of the eye (38 - 31), so the near
    // plane has to be closer than MakeCamera's 5 leaves comfortable room for.
    weaponCamera->nearClipPlane = 1;
    weaponCamera->farClipPlane = 1000;
    std::vector<GameObject*> weapons;
    for (const WeaponSpec& w : kWeapons) weapons.push_back(BuildWeapon(w, fpCamera, weaponCamera, widgets));

    // The dead player's view: above and behind, with the same low-health screen.
    engine::Camera* death = MakeCamera("DeathCamera", player->GetTransform(), {0, 260, -380});
    death->GetTransform()->SetLocalEulerAngles({30, 0, 0});
    // Higher than both other cameras, so its picture covers theirs once it is switched on.
    death->depth = 2;
    AddLowHealthScreen(death->GetGameObject());
    death->GetGameObject()->SetActive(false);
    GameObject* ragdoll = BuildRagdoll(player->GetTransform());
    GameObject* figure = BuildFPDemoBody(player->GetTransform());

    auto* controller = player->AddComponent<FPController>();
    controller->SetCamera(fpCamera);
    controller->m_WalkSpeed = 400;
    controller->m_RunSpeed = 800;
    controller->m_RunstepLenghten = 0.7f;
    controller->m_JumpSpeed = 450;
    controller->m_StickToGroundForce = 1000;
    controller->m_GravityMultiplier = 2;
    controller->m_UseFovKick = true;
    controller->m_UseHeadBob = true;
    controller->m_StepInterval = 250;
    controller->m_JumpSound = Clip("Jump");
    controller->m_LandSound = Clip("Land");
    controller->m_FovKick.IncreaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    controller->m_HeadBob.HorizontalBobRange = 3;
    controller->m_HeadBob.VerticalBobRange = 3;
    controller->m_JumpBob.BobDuration = 0.2f;
    controller->m_JumpBob.BobAmount = 10;
    controller->GetFPCrouch().speed = 200;
    controller->GetFPCrouch().smooth = 8;
    controller->GetFPCrouch().crouchHeight = 0.5f;
    FPClimb& climb = controller->GetFPClimb();
    climb.speed = 300;
    climb.playSoundCycle = 0.4f;
    climb.surfaceList = {{"Ladder", s.ladder, nullptr, {Clip("Ladder")}}};
    // Each row names its surface in one of two ways, with the other slot null: ground by its
    // terrain sprite, the tower's floor by its collider material. They must be the objects from
    // the same Surfaces that the terrain and tower were built with.
    controller->SetSurfaceList({{"Grass", nullptr, s.grass, {Clip("Footstep_Grass")}},
                                {"Dirt", nullptr, s.dirt, {Clip("Footstep_Dirt")}},
                                {"Metal", s.metal, nullptr, {Clip("Footstep_Metal")}}});

    auto* inventory = player->AddComponent<FPInventory>();
    inventory->_FPSCamera = fpCamera->GetTransform();
    inventory->dropThrowForce = 300;
    // Reads the record from the built weapon instead of calling Record again, so a slot and its
    // weapon share one object.
    auto record = [&](int i) { return weapons[i]->GetComponent<WeaponIdentifier>()->weapon; };
    // Key 2 starts as an empty slot: the shotgun is built as weapons[1] but stays out of the
    // inventory, and its pick-up lies in the world.
    inventory->inventoryGroups = {
        {"Primary", {{engine::KeyCode::Alpha1, record(0)}, {engine::KeyCode::Alpha2, nullptr}}},
        {"Heavy", {{engine::KeyCode::Alpha3, record(2)}}}};
    weapons[0]->SetActive(true);  // the rifle in hand

    auto* health = player->AddComponent<PlayerHealth>();
    health->startHealth = health->maxHealth = 100;
    // The bands are centimetres of fall: 4 to 7 m hurts, 7 m or more kills.
    health->fallDamages = {{400, 700, 25}, {700, 10000, 150}};
    health->useRegeniration = true;
    health->regenerationSettings = {1, 5, 5};
    health->killCam.killCamera = death->GetTransform();
    health->killCam.radius = 40;
    health->killCam.minDistance = 10;
    health->killCam.playerModel = ragdoll;
    health->killCam._FPSBody = figure;
    health->killCam.lookAt = ragdoll->GetTransform()->Find("Torso");

    // Called while the player is still inactive, because it adds the grenade thrower to him. It
    // needs the rifle's record for the ammunition box.
    BuildFPDemoItems(player->GetTransform(), fpCamera->GetTransform(), record(0));
    auto* grab = player->AddComponent<FPGrab>();
    grab->fpCamera = fpCamera->GetTransform();
    grab->grabRange = 300;
    grab->grabDistance = 110;
    grab->heightOffset = -10;
    grab->distance = 20;  // centimetres of stretch
    grab->spring = 500;

    auto* tilts = player->AddComponent<FPTilts>();
    tilts->angle = 0.1f;
    tilts->outputRange = 30;
    tilts->smooth = 0.3f;
    // From here on the player's components run, with the references between them already set.
    player->SetActive(true);

    GameObject* spawner = GameObject::Create("SpawnManager");
    // Inactive for the same reason as the player, and built after him because it holds his
    // transform.
    spawner->SetActive(false);
    spawner->GetTransform()->SetPosition(kSpawn);
    spawner->AddComponent<engine::AudioSource>();
    auto* spawn = spawner->AddComponent<SpawnManager>();
    spawn->shape = SpawnShape::Circle;
    spawn->player = player->GetTransform();
    spawn->radius = 200;
    spawn->time = 3;
    spawn->autoSpawn = true;
    spawn->sound = Clip("Respawn");
    spawn->panel = widgets.respawnPanel;
    spawn->message = widgets.respawnText;
    spawner->SetActive(true);

    GameObject* reportObject = GameObject::Create("FPDemoReport");
    auto* report = reportObject->AddComponent<FPDemoReport>();
    report->inventory = inventory;
    report->health = health;
}
}  // namespace

void RegisterFPDemoPlayerContent() {
    engine::AnimatorController::Register(FPWeaponController());
    // The factory keeps a reference to its row, which stays valid because kWeapons lasts for the
    // whole program; a reference to a local copy would dangle.
    for (const WeaponSpec& w : kWeapons)
        engine::Templates::Register(std::string("Prefabs/Korvane/") + w.name + "PickUp",
                                    [&w] { return PickUp(w); });
    RegisterFPDemoCombatTemplates();
    RegisterFPDemoSoldierTemplates();
    RegisterFPDemoItemTemplates();
}

// The gravity lasts as long as this object, and destroying it brings the previous value back.
void AddFPDemoGravity() { GameObject::Create("FPDemoGravity")->AddComponent<FPDemoGravity>(); }

// The order counts: layers are named before anything looks them up by name, and the decals are set
// before the mace in BuildPlayer asks for them.
void BuildFPDemoContent(const FPDemoWidgets& widgets) {
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::Layers::SetName(kWeaponLayer, "FPWeapon");
    AddFPDemoGravity();
    // A local is enough, since the colliders and lists built from it share ownership of the
    // sprites and materials.
    Surfaces surfaces;
    SetFPDemoDecals({surfaces.grass, surfaces.dirt, surfaces.concrete, surfaces.metal, surfaces.flesh});
    BuildTerrain(surfaces);
    BuildTower(surfaces);
    BuildPlayer(surfaces, widgets);
    BuildFPDemoSoldiers(surfaces.flesh);
}

}  // namespace Korvane
