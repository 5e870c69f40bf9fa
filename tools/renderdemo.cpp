// renderdemo: shows the renderer's demo scene in a window, or writes a screenshot of it.
//   renderdemo [--window WxH] [--screenshot FILE.png --frames N] [--headless]
#include <iostream>

#include "engine/core/SceneManager.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/DemoScene.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::cerr << error << "\n" << engine::RunUsage(argv[0]);
        return 2;
    }
    engine::PrepareRun(options);
    engine::RegisterDemoScene();
    options.firstScene = engine::kDemoSceneName;
    if (!options.headless) return engine::RunWindowed(options);
    engine::SceneManager::LoadSceneImmediate(options.firstScene);
    return engine::RunHeadless(options);
}
