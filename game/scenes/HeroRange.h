// The developer scene "HeroRange": the hero at a fortification on a gun range with four zombie
// stand-ins, driven by scripted touches and keys.
#pragma once

namespace engine {
class Scene;
}

void BuildHeroRange(engine::Scene& scene);
// "HeroRangeHero": the same range in Hero mode, where a dying stand-in may drop a box.
void BuildHeroRangeHero(engine::Scene& scene);
