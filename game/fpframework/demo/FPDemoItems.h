// The demo's world items: the grenade with its explosion and the demo-only thrower (button
// "Grenade"), weapon and ammunition pick-ups, and the loose mace.
#pragma once
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Korvane {

class Weapon;

void RegisterFPDemoItemTemplates();
// Makes a weapon drop template's root a pick-up of `record`.
void MakeWeaponPickUp(engine::GameObject* go, std::shared_ptr<Weapon> record);
void BuildFPDemoItems(engine::Transform* player, engine::Transform* camera, std::shared_ptr<Weapon> rifle);

}  // namespace Korvane
