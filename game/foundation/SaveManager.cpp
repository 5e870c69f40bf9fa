#include "foundation/SaveManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"

bool SaveManager::Save() {
    SaveData* record = SaveData::Loaded();
    if (!record || !SaveData::FileProblem().empty()) return false;
    return IOHelper::SetData(GameDefines::SAVEDATA_FILENAME(), *record);
}

void SaveManager::Awake() {
    // Kept for the whole run, so that pauses and the quit in any scene are saved.
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    // Nothing touches the save before the tables have loaded and the key is known to work. A
    // table fault is reported by the login screen; a key that cannot be used stops here.
    if (MyGame::BootFault().empty()) {
        if (std::string key = IOHelper::KeyProblem(); !key.empty()) {
            engine::Application::Quit(1, "cannot use the save file: " + key + "; the save is left untouched");
            return;
        }
    }
    if (!SaveData::FileProblem().empty()) return;
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    const std::string file = GameDefines::SAVEDATA_FILENAME();
    engine::Log::Info(file);
    if (!IOHelper::IsFileExists(file)) IOHelper::SetData(file, SaveData::GetDefaultSaveData());
}

void SaveManager::OnAppPause(bool) { Save(); }

void SaveManager::OnAppQuit() {
    if (!SaveData::Loaded() || !SaveData::FileProblem().empty()) return;
    // The run's progress is lost if this fails: say so, and let the exit code say so too.
    if (!Save() && engine::Application::ExitCode() == 0)
        engine::Application::Quit(
            1, "the progress of this run was not saved to " + GameDefines::SAVEDATA_FILENAME());
}
