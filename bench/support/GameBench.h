// A headless game for the menu benchmarks: a fresh engine, a data folder of the bench's own
// (emptied first), the 1280 x 720 screen and the game's scenes registered.
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Screen.h"
#include "scenes/GameScenes.h"

inline void BootGameForBench(const std::string& folder) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    engine::Application::SetHeadless(true);
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Screen::SetSize(1280, 720);
    RegisterGameScenes();
}
