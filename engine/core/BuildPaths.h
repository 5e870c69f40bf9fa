// The build's own folders, defined in one generated source in the build folder, so that every
// other object file is the same in any checkout and the compiler cache can share it.
#pragma once

namespace build_paths {
extern const char* const kAssetsDir;
extern const char* const kGeneratedDir;
}  // namespace build_paths

#define BARRICADE_ASSETS_DIR ::build_paths::kAssetsDir
#define BARRICADE_GENERATED_DIR ::build_paths::kGeneratedDir
