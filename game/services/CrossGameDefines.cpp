/*
 * Builds the paths by appending fixed names to the data folder; it creates nothing, so callers
 * must make the folders before writing to them.
 */
#include "services/CrossGameDefines.h"

#include "engine/core/Application.h"

namespace {
std::string Data() { return engine::Application::PersistentDataPath(); }
}  // namespace

std::string CrossGameDefines::SAVEDATA_DIRECTORY() { return Data() + "/CrossData"; }
std::string CrossGameDefines::SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() + "/CrossSave"; }
std::string CrossGameDefines::VideoFolder() { return Data() + "/Video"; }
std::string CrossGameDefines::GifFolder() { return Data() + "/Gif"; }
