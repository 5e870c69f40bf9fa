// wavegen: authoring tool that draws the level wave file from the zombie and stage tables.
//   wavegen [--assets DIR] [--out FILE] [--seed N]
// Defaults: the source tree's assets folder, DIR/AssetsBundle/zombies.json, seed 20261226.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "foundation/Help.h"
#include "foundation/TableReader.h"

int main(int argc, char** argv) {
    std::string assets = BARRICADE_ASSETS_DIR;
    std::string out;
    unsigned long long seed = 20261226;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Testing for a following value inside each match means a flag given last, such as a bare
        // "--seed", falls through to the usage branch and exits with 2, just like an unknown
        // argument.
        if (i + 1 < argc && arg == "--assets") {
            assets = argv[++i];
        } else if (i + 1 < argc && arg == "--out") {
            out = argv[++i];
        } else if (i + 1 < argc && arg == "--seed") {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::cerr << "usage: " << argv[0] << " [--assets DIR] [--out FILE] [--seed N]\n";
            return 2;
        }
    }
    // Resolved after the loop so that argument order doesn't matter: "--assets a" alone gives
    // a/AssetsBundle/zombies.json, while an explicit --out wins wherever it stands.
    if (out.empty()) out = assets + "/AssetsBundle/zombies.json";
    engine::Application::SetAssetsDir(assets);
    engine::Log::SetEcho(false);
    engine::Random::Seed(seed);

    Help::ZombieRows zombies;
    Help::StageRows stages;
    // Both tables load before the output folder is created, so a DataLoadError ends the run with 1
    // before that step.
    try {
        TableReader::CreateData(zombies);
        TableReader::CreateData(stages);
    } catch (const DataLoadError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::string folder = std::filesystem::path(out).parent_path().string();
    // A bare file name such as "waves.json" has an empty parent path, so there is no folder to
    // create.
    if (!folder.empty()) engine::Files::CreateDirectories(folder);
    std::string error;
    if (!Help::WaveDataLoad(zombies, stages, out, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "wrote " << stages.size() << " levels to " << out << " (seed " << seed << ")\n";
    return 0;
}
