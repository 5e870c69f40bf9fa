/*
 * Creates the record's file at wake and rewrites it from the shared in-memory record on pause
 * changes and at quit.
 */
#include "services/CrossSaveManager.h"

#include "engine/core/Log.h"
#include "services/CrossGameDefines.h"
#include "services/CrossIOHelper.h"
#include "services/CrossSaveData.h"

bool CrossSaveManager::Save() {
    CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY());
    const std::string file = CrossGameDefines::SAVEDATA_FILENAME();
    // Instance() reads the file first if nothing has loaded the record yet, so an early save
    // writes back the stored data rather than blanks.
    if (CrossIOHelper::SetData(file, *CrossSaveData::Instance())) return true;
    engine::Log::Error("could not write the cross-promotion record " + file);
    return false;
}

void CrossSaveManager::Awake() {
    CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY());
    const std::string file = CrossGameDefines::SAVEDATA_FILENAME();
    if (!CrossIOHelper::IsFileExists(file)) CrossIOHelper::SetData(file, CrossSaveData::GetDefaultSaveData());
}

void CrossSaveManager::OnAppPause(bool) { Save(); }

void CrossSaveManager::OnAppQuit() { Save(); }
