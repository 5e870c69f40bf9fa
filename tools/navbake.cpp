// navbake: loads each named scene headless and writes the navigation meshes it built into
// OUTPUT_DIR (the generated-assets folder's "NavMeshes"), where a run's first load of the scene
// finds its mesh instead of building it. Unchanged files are left alone.
//   navbake OUTPUT_DIR SCENE...
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Screen.h"
#include "foundation/IOHelper.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: navbake OUTPUT_DIR SCENE...\n";
        return 2;
    }
    const fs::path data = fs::temp_directory_path() / ("barricade-navbake-" + std::to_string(::getpid()));
    int code = 0;
    for (int i = 2; i < argc; ++i) {
        engine::ResetEngine();
        engine::Log::SetEcho(false);
        engine::Application::SetHeadless(true);
        engine::Application::SetPersistentDataPath(data.string());
        engine::Screen::SetSize(1280, 720);
        fs::create_directories(data / "Data");
        SaveData save = SaveData::GetDefaultSaveData();
        save.NeedShowTutorial = false;
        IOHelper::SetData((data / "Data" / "Save").string(), save);
        RegisterGameScenes();
        if (!engine::SceneManager::Has(argv[i])) {
            std::cerr << "navbake: no scene " << argv[i] << "\n";
            code = 1;
            continue;
        }
        MediumManager::Instance()->SelectWave = 1;
        engine::SceneManager::LoadSceneImmediate(argv[i]);
        engine::NavMesh::Get().EnsureBuilt();
        if (!engine::NavMesh::Get().HasMesh()) {
            std::cerr << "navbake: scene " << argv[i] << " has no navigation mesh\n";
            code = 1;
        }
    }
    engine::ResetEngine();
    fs::remove_all(data);
    if (!engine::NavMesh::SaveBuilds(argv[1])) {
        std::cerr << "navbake: cannot write " << argv[1] << "\n";
        return 1;
    }
    return code;
}
