#include "foundation/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"

bool SaveManager::Save() {
    SaveData* record = SaveData::Loaded();
    if (!record) return false;
    return IOHelper::SetData(GameDefines::SAVEDATA_FILENAME(), *record);
}

void SaveManager::Awake() {
    // Kept for the whole run, so that pauses and the quit in any scene are saved.
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    const std::string file = GameDefines::SAVEDATA_FILENAME();
    engine::Log::Info(file);
    if (!IOHelper::IsFileExists(file)) IOHelper::SetData(file, SaveData::GetDefaultSaveData());
}

void SaveManager::OnAppPause(bool) { Save(); }
void SaveManager::OnAppQuit() { Save(); }
