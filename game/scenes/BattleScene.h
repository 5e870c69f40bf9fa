// The battle scenes "new11" to "new16", one builder for all wave types: the fortification with
// its planks, the ground, the hero, the zombies' reader and slots, the portal and the HUD.
#pragma once

namespace engine {
class Scene;
}

void BuildBattleScene(engine::Scene& scene);
// The battle's templates: the HUD, the skill pick and the hero's effects.
void RegisterBattleTemplates();
