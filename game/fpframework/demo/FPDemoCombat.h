// The demo's combat content: the three weapons' attacks and spread tables, the rocket and the
// bullet-hole templates, and the surface marks per material and terrain layer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fpframework/weapons/Decal.h"

namespace engine {
class GameObject;
struct PhysicsMaterial;
struct Sprite;
}  // namespace engine

namespace Korvane {

struct CombatSurfaces {
    std::shared_ptr<engine::Sprite> grass, dirt;
    std::shared_ptr<engine::PhysicsMaterial> concrete, metal, flesh;
};

// The marks of the scene being built; the rocket template reads them when it is made.
void SetFPDemoDecals(const CombatSurfaces& s);
const std::vector<DecalParams>& FPDemoDecals();

// Adds "AttackPoint" at the muzzle and the weapon's attack; after the animation component, so
// the first shot of a burst already sees Fire.
void AddFPDemoWeaponAttack(engine::GameObject* weapon, const std::string& name, float muzzleZ);

// "Prefabs/Korvane/Rocket" and "Prefabs/Korvane/BulletHole".
void RegisterFPDemoCombatTemplates();

}  // namespace Korvane
