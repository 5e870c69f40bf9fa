// SceneryDemo: the scene that holds the scenery scripts, the build-up and collapse effects and
// the image glint, none of which a game scene holds.
#pragma once

namespace engine {
class Scene;
}

void RegisterSceneryTemplates();
void BuildSceneryDemo(engine::Scene& scene);
