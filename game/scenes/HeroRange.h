// The developer scene "HeroRange": the hero at a fortification on a gun range with four zombie
// stand-ins, driven by scripted touches and keys.
#pragma once

namespace engine {
class Scene;
}

void BuildHeroRange(engine::Scene& scene);
