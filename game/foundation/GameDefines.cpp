/*
 * Builds the save paths from the persistent data folder, the file's from the directory's.
 */
#include "foundation/GameDefines.h"

#include "engine/core/Application.h"

std::string GameDefines::SAVEDATA_DIRECTORY() { return engine::Application::PersistentDataPath() + "/Data"; }
std::string GameDefines::SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() + "/Save"; }
