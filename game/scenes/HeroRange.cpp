#include "scenes/HeroRange.h"

#include <array>
#include <vector>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroEffects.h"
#include "battle/hero/HeroRig.h"
#include "battle/hero/HeroWeaponManager.h"
#include "battle/hero/PropTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveManager.h"
#include "foundation/ZombiesEnums.h"
#include "scenes/HeroRangeDriver.h"
#include "scenes/RangeZombie.h"

using engine::GameObject;
using engine::PrimitiveType;

namespace {
constexpr glm::vec3 kHeroAt{0, 150, 0};
constexpr int kZombieTotal = 4;
// An explosive barrel beside D: its blast reaches D's feet.
constexpr glm::vec3 kBarrelAt{330, 45, 1400};
constexpr float kBarrelDamage = 200;

// The size becomes the box's scale and the position is its centre: the ground at y -5 with height
// 10 has its top at 0.
GameObject* Solid(const char* name, const char* tag, const glm::vec4& colour, glm::vec3 at, glm::vec3 size,
                  GameObject* parent = nullptr) {
    GameObject* go = engine::CreatePrimitive(PrimitiveType::Box, name, colour, parent);
    go->SetTag(tag);
    go->GetTransform()->SetPosition(at);
    go->GetTransform()->SetLocalScale(size);
    go->AddComponent<engine::BoxCollider>();
    return go;
}

std::array<GameObject*, 7> Planks(GameObject*& fort) {
    // Placed before the planks are attached, since moving it afterwards would drag them along.
    fort = GameObject::Create("Fortification");
    // The planks keep their world places; the parent stands so the death fire burns on them.
    fort->GetTransform()->SetPosition(HeroEffects::PlankParentAt({0, 120, 60}));
    auto material = engine::Material::Create(engine::Shaders::Lit, {0.62f, 0.42f, 0.22f, 1.f});
    material->SetFloat("_tietuliangdu", 0.5f);
    std::array<GameObject*, 7> planks{};
    for (int i = 0; i < 7; ++i) {
        // Centres run from x -150 to 150 in steps of 50; a width of 46 leaves gaps of 4. A height
        // of 120 around y 60 stands the planks on the ground.
        planks[i] =
            Solid("Wooden", "Wooden", {1, 1, 1, 1}, {-150.f + 50.f * i, 60.f, 60.f}, {46, 120, 8}, fort);
        planks[i]->GetComponent<engine::MeshRenderer>()->SetMaterial(material);
    }
    return planks;
}

void BuildRange(bool heroMode) {
    // The save file and the state holder first, as in the first scene.
    GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    auto* medium = GameObject::Create("MediumManager")->AddComponent<MediumManager>();
    // A wave of 1 or more is kept; 0 or less becomes 1.
    if (medium->SelectWave < 1) medium->SelectWave = 1;
    medium->now_Mode = heroMode ? GameEnum::ModeType::Hero : GameEnum::ModeType::Mission;
    // The range has no skill pick: the battle runs at once.
    medium->HaveSelectSkill = true;

    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    Solid("Earth", "Earth", {0.42f, 0.5f, 0.3f, 1}, {0, -5, 3000}, {8000, 10, 8000});
    Solid("Iron", "Iron", {0.55f, 0.58f, 0.62f, 1}, {-600, 150, 900}, {300, 300, 6});
    Solid("Wooden", "Wooden", {0.6f, 0.42f, 0.2f, 1}, {500, 60, 700}, {120, 120, 120});
    // Thin far walls of sky: a shot into them leaves no mark.
    Solid("Sky", "Sky", {0.55f, 0.68f, 0.85f, 1}, {0, 3000, 12000}, {30000, 7000, 10});
    Solid("Sky", "Sky", {0.55f, 0.68f, 0.85f, 1}, {-9000, 3000, 4000}, {10, 7000, 30000});
    Solid("Sky", "Sky", {0.55f, 0.68f, 0.85f, 1}, {9000, 3000, 4000}, {10, 7000, 30000});
    PropTemplates::MakeBarrel("FireBottle", kBarrelAt, kBarrelDamage);
    GameObject* pool = GameObject::Create("BulletPool");

    std::vector<engine::Ref<RangeZombie>> standIns = {
        RangeZombie::Create("A", {-120, 0, 600}, 100, false, SpecialEnemy::One),
        RangeZombie::Create("B", {150, 0, 800}, 300, true, SpecialEnemy::One),
        RangeZombie::Create("C", {-250, 0, 375}, 600, false, SpecialEnemy::One),
        RangeZombie::Create("D", {380, 0, 1400}, 1000, false, SpecialEnemy::Destruction)};

    GameObject* rig = engine::Templates::Instantiate(HeroRig::RigPath);
    rig->GetTransform()->SetPosition(kHeroAt);
    auto* hero = rig->GetComponent<CharacterControllerr>();
    GameObject* fort = nullptr;
    // Planks fills in fort while the arguments of this call are made, so the HeroEffects line must
    // stay below; until then fort is null.
    HeroRig::Wire(hero, pool, Planks(fort));
    HeroEffects::Wire(hero, fort, pool);
    if (heroMode) {
        // Only Hero mode sets this pool; in Mission mode the field stays as the rig template left
        // it.
        GameObject* boxes = GameObject::Create("HeroWeaponPool");
        boxes->AddComponent<HeroWeaponManager>();
        hero->HeroWeaponPool = boxes;
    }
    hero->TotalZombieCount = kZombieTotal;
    // Keep this after the wiring and the count, so that whatever activation starts finds them set.
    rig->SetActive(true);

    auto* driver = GameObject::Create("HeroRangeDriver")->AddComponent<HeroRangeDriver>();
    driver->character = hero;
    driver->standIns = std::move(standIns);
}
}  // namespace

void BuildHeroRange(engine::Scene&) { BuildRange(false); }
void BuildHeroRangeHero(engine::Scene&) { BuildRange(true); }
