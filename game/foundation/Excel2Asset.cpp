/*
 * Passes wave generation on to Help, and writes generated text into a fixed folder under the
 * persistent data path, creating that folder first.
 */
#include "foundation/Excel2Asset.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/Help.h"

std::string Excel2Asset::AssetsRootPath() {
    const std::string& data = engine::Application::PersistentDataPath();
    size_t slash = data.find_last_of('/');
    // Keeps the slash: "/a/b/data" gives "/a/b/", and a path without a slash gives an empty
    // string.
    return slash == std::string::npos ? std::string() : data.substr(0, slash + 1);
}

bool Excel2Asset::ParseData(const std::string& outputPath, std::string* error) {
    return Help::WaveDataLoad(outputPath, error);
}

bool Excel2Asset::WriteFile(const std::string& fileName, const std::string& content) {
    std::filesystem::path name(fileName);
    // Only a bare name passes: "Wave.h" is accepted, while "../Wave.h" and "sub/Wave.h" have a
    // parent path and are refused.
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
        fileName == "..") {
        engine::Log::Error("refusing to write a generated file outside its folder: " + fileName);
        return false;
    }
    // The constant begins and ends with a slash, so plain joining gives a valid path.
    std::string folder = engine::Application::PersistentDataPath() + SCRIPT_ENUM_PATH;
    if (!engine::Files::CreateDirectories(folder)) return false;
    return engine::Files::WriteAtomic(folder + fileName, content);
}
