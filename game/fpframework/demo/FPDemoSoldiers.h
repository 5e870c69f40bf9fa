// The demo's soldiers: the "Prefabs/Korvane/Soldier" template (a primitive rig with a limb
// ragdoll), three soldiers on patrol at start, their patrol points and the spawner.
#pragma once
#include <memory>

namespace engine {
struct PhysicsMaterial;
}

namespace Korvane {

void RegisterFPDemoSoldierTemplates();
// Also makes the terrain and floors nav-mesh sources in centimetre settings.
void BuildFPDemoSoldiers(std::shared_ptr<engine::PhysicsMaterial> flesh);

}  // namespace Korvane
