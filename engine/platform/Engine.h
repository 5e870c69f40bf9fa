// Engine start and reset: the engine's services are installed here, once per world, so that no
// service comes into being as a side effect of a lookup or of another service's constructor.
#pragma once
#include <functional>
#include <string>

namespace engine {

// Installs every engine service into the world (the phase table in World.cpp orders them).
void InstallEngineServices();
// A fresh engine, as a new process would have it: the world reset, every process-wide registry,
// cache and switch restored, and the engine's services installed again. Tests start with this.
void ResetEngine();
// A new world in the same process, as a restart of the game finds it: objects, services, routines
// and clocks afresh; the data folder, settings and registered scenes and templates kept.
void RestartWorld();

// An executable's main: parses the options, starts the engine, registers the scenes and runs the
// first one (`--scene`, else `defaultScene`) headless or in a window. A stop asked for with an
// exit code (a broken data table, say) wins over the loop's, its reason on standard error.
int RunMain(int argc, char** argv, const std::function<void()>& registerScenes,
            const std::string& defaultScene);

}  // namespace engine
