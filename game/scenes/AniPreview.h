// The developer scene "AniPreview": one zombie kind's model with AniHelp on a ground with a nav
// mesh, a marker at the walk target, a camera and the buttons "Ani" (plays the chosen
// animation), "Type" (the next of the tool's types), "Model" (the next kind) and a label.
#pragma once

namespace engine {
class Scene;
}

void BuildAniPreview(engine::Scene& scene);
