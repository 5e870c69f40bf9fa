// DevAidsDemo: the scene that holds the developer aids (ragdoll test, hit-zone tagging,
// animation test, debug switches, software cursor, mouse look) and a wave holder, with a button
// for each public operation.
#pragma once

namespace engine {
class Scene;
}

void RegisterDevAidsAssets();
void BuildDevAidsDemo(engine::Scene& scene);
