// The executable and build folder the tests drive, defined in one generated source in the build
// folder (see engine/core/BuildPaths.h for why).
#pragma once

namespace build_paths {
extern const char* const kExe;
extern const char* const kBinaryDir;
extern const char* const kSourceDir;
}  // namespace build_paths

#define BARRICADE_EXE ::build_paths::kExe
#define BARRICADE_BINARY_DIR ::build_paths::kBinaryDir
#define BARRICADE_SOURCE_DIR ::build_paths::kSourceDir
