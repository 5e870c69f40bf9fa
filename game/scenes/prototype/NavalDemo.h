// NavalDemo: the scene that holds the naval-turret prototype: three ships on a sea plane, a
// practice target fed by a dropper, and the prototype's templates.
#pragma once

namespace engine {
class Scene;
}

void RegisterNavalTemplates();
void BuildNavalDemo(engine::Scene& scene);
