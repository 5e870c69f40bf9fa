// barricade: starts the engine with the game's scenes, headless or in a window.
#include <iostream>

#include "engine/core/SceneManager.h"
#include "engine/platform/RunOptions.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::cerr << error << "\n" << engine::RunUsage(argv[0]);
        return 2;
    }
    engine::PrepareRun(options);
    RegisterGameScenes();
    std::string first = options.firstScene.empty() ? FirstGameScene() : options.firstScene;
    if (!engine::SceneManager::Has(first)) {
        std::cerr << "no such scene: " << first << "\n";
        return 2;
    }
    if (!options.headless) {
        options.firstScene = first;  // the window loads it once the renderer is up
        return engine::RunWindowed(options);
    }
    engine::SceneManager::LoadSceneImmediate(first);
    return engine::RunHeadless(options);
}
