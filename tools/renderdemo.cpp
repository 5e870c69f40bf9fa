// renderdemo: shows the renderer's demo scene in a window, or writes a screenshot of it.
//   renderdemo [--window WxH] [--screenshot FILE.png --frames N] [--headless]
#include "engine/platform/DemoScene.h"
#include "engine/platform/Engine.h"

int main(int argc, char** argv) {
    return engine::RunMain(argc, argv, engine::RegisterDemoScene, engine::kDemoSceneName);
}
