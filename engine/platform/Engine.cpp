#include "engine/platform/Engine.h"

#include <iostream>

#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/WorkerJobs.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/navigation/NavMesh.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/DebugLines.h"
#include "engine/render/ParticleService.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/DeepLinkPlugin.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawer.h"

namespace engine {

void InstallEngineServices() {
    World& w = World::Get();
    if (w.ServiceCount() > 0) return;  // already started
    // Each name is the service's row in the phase table.
    w.Install<InputState>("InputState");
    w.Install<CanvasUpdater>("CanvasUpdater");
    w.Install<EventSystem>("EventSystem");
    w.Install<PhysicsWorld>("PhysicsWorld");
    w.Install<TweenManager>("TweenManager");
    w.Install<NavMesh>("NavMesh");
    w.Install<AnimationService>("AnimationService");
    w.Install<AudioService>("AudioService");
    w.Install<ParticleService>("ParticleService");
    w.Install<RenderService>("RenderService");
    w.Install<Device>("Device");
    w.Install<SocialSdk>("SocialSdk");
    w.Install<AdNetwork>("AdNetwork");
    w.Install<DeepLinkPlugin>("DeepLinkPlugin");
    w.Install<HttpClient>("HttpClient");
    w.Install<WorkerJobs>("WorkerJobs");
    // The UI hands its draw list to the renderer through an overlay source, so render needs no
    // UI header.
    RenderService& render = w.GetService<RenderService>();
    render.AddOverlaySource(
        [&render](std::vector<UiQuad>& quads) { UiDrawer::Append(quads, render.Backend().WantsPixels()); });
}

void ResetEngine() {
    World::Reset();
    // Process-wide state outside the world, each back to how the process started.
    SceneManager::ClearBuilders();
    Templates::Clear();
    Layers::Reset();
    Resources::ClearCache();
    RenderTarget::Reset();
    Screen::ResetQualityLevel();
    RenderSettings::Reset();
    DebugLines::Reset();
    Log::Reset();
    Application::Reset();
    Random::Seed(Random::kStartSeed);
    DeviceClock::UseSystem();
    InstallEngineServices();
}

void RestartWorld() {
    World::Reset();
    InstallEngineServices();
}

int RunMain(int argc, char** argv, const std::function<void()>& registerScenes,
            const std::string& defaultScene) {
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, options, error)) {
        std::cerr << error << "\n" << RunUsage(argv[0]);
        return 2;
    }
    // Before anything reads settings, tables or the save: without its data the run cannot start.
    if (!LocateAssets(options, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    PrepareRun(options);
    registerScenes();
    // After the game registered its script commands.
    if (!StartInputScript(options, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    if (options.firstScene.empty()) options.firstScene = defaultScene;
    if (!SceneManager::Has(options.firstScene)) {
        std::cerr << "no such scene: " << options.firstScene << "\n";
        return 2;
    }
    int code = 0;
    if (!options.headless) {
        code = RunWindowed(options);  // the window loads the first scene once the renderer is up
    } else {
        SceneManager::LoadSceneImmediate(options.firstScene);
        code = RunHeadless(options);
    }
    if (Application::ExitCode() != 0) {
        if (!Application::QuitReason().empty()) std::cerr << Application::QuitReason() << "\n";
        return Application::ExitCode();
    }
    return code;
}

}  // namespace engine
