// barricade: starts the engine with the game's scenes, headless or in a window.
#include <iostream>

#include "engine/core/Application.h"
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
    // Before anything reads settings, tables or the save: without its data the run cannot start.
    if (!engine::LocateAssets(options, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    engine::PrepareRun(options);
    RegisterGameScenes();
    // After the game registered its script commands.
    if (!engine::StartInputScript(options, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    std::string first = options.firstScene.empty() ? FirstGameScene() : options.firstScene;
    if (!engine::SceneManager::Has(first)) {
        std::cerr << "no such scene: " << first << "\n";
        return 2;
    }
    int code = 0;
    if (!options.headless) {
        options.firstScene = first;  // the window loads it once the renderer is up
        code = engine::RunWindowed(options);
    } else {
        engine::SceneManager::LoadSceneImmediate(first);
        code = engine::RunHeadless(options);
    }
    // A stop the game asked for with a code (a broken data table, say) wins over the loop's.
    if (engine::Application::ExitCode() != 0) {
        if (!engine::Application::QuitReason().empty())
            std::cerr << engine::Application::QuitReason() << "\n";
        return engine::Application::ExitCode();
    }
    return code;
}
