/*
 * Assembles the battle scene in code, in an order that later steps rely on. Ground and sky come
 * first, then the fortification, whose planks are handed on to the hero, and the slot points the
 * zombies use. The hero's rig is placed, wired to the bullet pool, planks and effects, and only
 * then switched on. The ReadWave component follows, on an object whose spawn points were made
 * earlier, and the HUD and damage overlay come last, the overlay using the camera found inside the
 * rig. RegisterBattleTemplates is the separate step that registers the templates used in battle.
 */
#include "scenes/BattleScene.h"

#include <array>
#include <string>

#include "battle/flow/ReadWave.h"
#include "battle/flow/UICharacterPanel.h"
#include "battle/flow/UISelectPanel.h"
#include "battle/flow/UISelectWeaponPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroEffects.h"
#include "battle/hero/HeroRig.h"
#include "battle/hero/HeroWeaponManager.h"
#include "battle/zombies/CreateParticleManager.h"
#include "battle/zombies/DamaHpManager.h"
#include "battle/zombies/HeroMananger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"
#include "foundation/Tag.h"
#include "scenes/GameScenes.h"

void RegisterCharacterPanelTemplate();

using engine::GameObject;
using engine::PrimitiveType;

namespace {
// The fortification's foot: the zombies' parent, the slots, flight points and targets share it,
// since the zombies copy local positions between them.
constexpr glm::vec3 kFortFoot{0.f, 0.f, 60.f};
constexpr glm::vec3 kHeroAt{0.f, 150.f, -40.f};
constexpr int kNearSlots = 8;
// Relative to the fortification's foot at z = 60, so the nearer spawn points lie at world z =
// 2060.
constexpr float kSpawnZ = 2000.f;

// The position is local to the parent, or a world position when there is none. The size is applied
// as the scale of a box primitive, so it gives the full extents, not half extents.
GameObject* Solid(const char* name, const char* tag, const glm::vec4& colour, glm::vec3 at, glm::vec3 size,
                  GameObject* parent = nullptr) {
    GameObject* go = engine::CreatePrimitive(PrimitiveType::Box, name, colour, parent);
    go->SetTag(tag);
    go->GetTransform()->SetLocalPosition(at);
    go->GetTransform()->SetLocalScale(size);
    go->AddComponent<engine::BoxCollider>();
    return go;
}

// An empty object that serves as a position marker, with `at` local to the parent; moving the
// parent moves its points along.
engine::Transform* Point(GameObject* parent, const std::string& name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go->GetTransform();
}

// The effect stays silent until other code wakes it: playOnAwake is off and the object itself is
// inactive, so it has to be activated as well as played.
engine::ParticleSystem* QuietEffect(const std::string& name, const glm::vec4& color) {
    GameObject* go = GameObject::Create(name);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->startColor = color;
    fx->startSize = 30.f;
    fx->startSpeed = 100.f;
    go->SetActive(false);
    return fx;
}

// Fills planks from left to right for the hero's wiring and returns their parent, which
// HeroEffects::Wire needs.
GameObject* Fortification(std::array<GameObject*, 7>& planks) {
    GameObject* fort = GameObject::Create("Fortification");
    // The planks keep their world places; the parent stands so the death fire burns on them.
    fort->GetTransform()->SetPosition(HeroEffects::PlankParentAt({0.f, 120.f, 0.f}));
    // One material is made for all seven planks and replaces the one that came with the white box
    // from Solid.
    auto material = engine::Material::Create(engine::Shaders::Lit, {0.62f, 0.42f, 0.22f, 1.f});
    material->SetFloat("_tietuliangdu", 0.5f);
    for (int i = 0; i < 7; ++i) {
        // Plank 0 stands at x = -150, plank 3 at 0 and plank 6 at 150; at 46 wide and 50 apart
        // they leave gaps of 4.
        planks[i] =
            Solid("Wooden", Tag::Wooden, {1, 1, 1, 1}, {-150.f + 50.f * i, 60.f, 0.f}, {46, 120, 8}, fort);
        planks[i]->GetComponent<engine::MeshRenderer>()->SetMaterial(material);
    }
    return fort;
}

void Slots() {
    GameObject* slotsObj = GameObject::Create("HeroMananger");
    slotsObj->GetTransform()->SetPosition(kFortFoot);
    auto* slots = slotsObj->AddComponent<HeroMananger>();
    // Centred on the fortification: slot 0 is at x = -210 and slot 7 at -210 + 60 * 7 = 210.
    // Changing kNearSlots alone would shift the row off centre.
    for (int i = 0; i < kNearSlots; ++i)
        slots->AttackPointDic.push_back(
            {Point(slotsObj, "near" + std::to_string(i), {-210.f + 60.f * i, 0.f, 70.f})});
    for (int i = 0; i < 3; ++i)
        slots->longAttackPoint.push_back(
            {Point(slotsObj, "long" + std::to_string(i), {-400.f + 400.f * i, 0.f, 800.f})});
    // Raised 100 above the ground and at the foot's own z, while the long-range points stand 800
    // in front of it.
    for (int i = 0; i < 3; ++i)
        slots->longAttackTarget.push_back(
            {Point(slotsObj, "target" + std::to_string(i), {-120.f + 120.f * i, 100.f, 0.f})});
    for (int i = 0; i < 2; ++i)
        slots->BornAttackPoint.push_back(
            {Point(slotsObj, "born" + std::to_string(i), {-300.f + 600.f * i, 0.f, 500.f})});
    // Six points in the air from x = -500 to 500, with z alternating between 350 and 500 so that
    // neighbours are staggered.
    for (int i = 0; i < 6; ++i)
        slots->flightList.emplace_back(Point(slotsObj, "flight" + std::to_string(i),
                                             {-500.f + 200.f * i, 320.f, 350.f + 150.f * (i % 2)}));
}
}  // namespace

// Has to run before anything instantiates these templates by path.
void RegisterBattleTemplates() {
    RegisterCharacterPanelTemplate();
    UISelectPanel::RegisterTemplate();
    UISelectWeaponPanel::RegisterTemplate();
    HeroEffects::RegisterTemplates();
    HeroWeaponManager::RegisterTemplates();
}

void BuildBattleScene(engine::Scene&) {
    MediumManager::Instance();
    EnsureZombieShadow();

    engine::NavMeshBuildSettings& nav = engine::NavMesh::Get().Settings();
    nav.cellSize = 20.f;
    nav.cellHeight = 10.f;
    nav.agentHeight = 180.f;
    nav.agentRadius = 30.f;
    nav.agentMaxClimb = 40.f;
    // The settings above only take effect in a mesh built after them, so the current one is marked
    // stale.
    engine::NavMesh::Get().MarkDirty();

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    // Centred 50 below zero and 100 thick, so its top is at y = 0. It spans x from -3000 to 3000
    // and ends at z = 4500, where the sky walls stand.
    GameObject* ground =
        Solid("Earth", Tag::Earth, {0.36f, 0.42f, 0.3f, 1}, {0, -50, 1500}, {6000, 100, 6000});
    // Of the solids made here only the ground is a nav mesh source; the planks and the sky walls
    // are not.
    ground->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable);
    // Thin far walls of sky: a shot into them leaves no mark.
    Solid("Sky", "Sky", {0.45f, 0.55f, 0.7f, 1}, {0, 3000, 4500}, {30000, 7000, 10});
    Solid("Sky", "Sky", {0.45f, 0.55f, 0.7f, 1}, {-3000, 3000, 1500}, {10, 7000, 30000});
    Solid("Sky", "Sky", {0.45f, 0.55f, 0.7f, 1}, {3000, 3000, 1500}, {10, 7000, 30000});

    std::array<GameObject*, 7> planks{};
    GameObject* fort = Fortification(planks);
    Slots();

    GameObject* zombies = GameObject::Create("Zombies");
    zombies->GetTransform()->SetPosition(kFortFoot);
    // Created early so that the spawn points can hang under it; its ReadWave component is added
    // near the end, when these children are in place.
    GameObject* readerObj = GameObject::Create("ReadWave", zombies);
    // Seven spawn points; the last three serve only after level 9.
    const char* names[] = {"Spawn0", "Du", "Spawn2", "Spawn3", "Spawn4", "Spawn5", "Spawn6"};
    const float spawnX[] = {-450.f, -150.f, 150.f, 450.f, -750.f, 0.f, 750.f};
    // Odd entries stand 100 further back: Spawn0 is at local z 2000, Du at 2100.
    for (int i = 0; i < 7; ++i) Point(readerObj, names[i], {spawnX[i], 0.f, kSpawnZ + 100.f * (i % 2)});

    GameObject* portalObj = GameObject::Create("CreateParticleManager");
    auto* portal = portalObj->AddComponent<CreateParticleManager>();
    portal->StartPos = Point(portalObj, "StartPos", {0.f, 900.f, 3200.f});
    portal->Fly_Particle = QuietEffect("Fly_Particle", {0.4f, 0.8f, 1.f, 1.f});
    portal->Boom_Particle = QuietEffect("Boom_Particle", {1.f, 0.8f, 0.4f, 1.f});

    GameObject* pool = GameObject::Create("BulletPool");
    GameObject* rig = engine::Templates::Instantiate(HeroRig::RigPath);
    rig->GetTransform()->SetPosition(kHeroAt);
    auto* hero = rig->GetComponent<CharacterControllerr>();
    HeroRig::Wire(hero, pool, planks);
    HeroEffects::Wire(hero, fort, pool);
    // Activated after both Wire calls, so that whatever runs on activation finds its references
    // set.
    rig->SetActive(true);

    // The reader builds the level's zombies when it wakes, after the hero and the slots.
    readerObj->AddComponent<ReadWave>();

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1920.f, 1080.f});
    GameObject* hud = engine::Templates::Instantiate(UICharacterPanel::TemplatePath, canvas->GetTransform());
    // If the panel could not be instantiated, the scene goes on without a HUD.
    if (hud) hud->GetComponent<UICharacterPanel>()->UICanvas = canvas->GetGameObject();
    // The zombies' damage numbers and aimed bar, seen through the hero's camera.
    BuildDamaHpOverlay(rig->GetComponentInChildren<engine::Camera>(true));
}
