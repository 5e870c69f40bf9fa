// DemoScene: a small scene that shows what the renderer does (primitive and composed models,
// lights, fog, sprites, blob shadows, the grayscale effect half on and a UI panel). The
// renderdemo tool and the render benchmark draw it.
#pragma once
#include <string>

namespace engine {

class Scene;

struct DemoSceneOptions {
    int models = 12;        // lit models besides the ground
    bool grayscale = true;  // the grayscale effect at half strength
    bool panel = true;      // the UI panel with a text, a slider and a button
};

void BuildDemoScene(const DemoSceneOptions& options = {});
// Registers the scene "RenderDemo" with the default options.
void RegisterDemoScene();
inline constexpr const char* kDemoSceneName = "RenderDemo";

}  // namespace engine
